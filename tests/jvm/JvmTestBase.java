import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

import jp.tolv.escape.purrel.PurrelAudio;
import jp.tolv.escape.purrel.PurrelRenderer;

/**
 * What the JVM tests share: the four arguments (native library, probe library, save folder,
 * resource folder), an empty save folder, the two libraries loaded with the sound stand-in
 * pointed at the resources, the checks that count failures, and frames.
 */
abstract class JvmTestBase {
    protected static String lib, probe, resources;
    protected static Path save;
    protected static int failures = 0;

    /** Reads the arguments and empties the save folder; nothing is loaded yet. */
    protected static void prepare(String[] args) throws IOException {
        lib = Paths.get(args[0]).toAbsolutePath().toString();
        probe = Paths.get(args[1]).toAbsolutePath().toString();
        save = Paths.get(args[2]).toAbsolutePath();
        resources = args[3];
        Files.createDirectories(save);
        try (var old = Files.list(save)) {
            for (Path p : (Iterable<Path>) old::iterator) Files.delete(p);
        }
    }

    /** Loads the native library and the probe, the sound stand-in reading the resource tree. */
    protected static void load() {
        PurrelAudio.setRoot(resources);
        System.load(lib);
        System.load(probe);
    }

    protected static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    protected static void frames(int n) {
        for (int i = 0; i < n; i++) PurrelRenderer.nativeRender();
    }

    /** Prints the outcome and ends the VM: status 1 when any check failed. */
    protected static void finish() {
        System.out.println(failures == 0 ? "all checks passed" : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
