import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;

import jp.tolv.escape.purrel.Probe;
import jp.tolv.escape.purrel.PurrelRenderer;
import jp.tolv.escape.purrel.Tabbyvault;

/**
 * The native library drawing through OpenGL ES 2 in a real Java VM: an EGL context with a
 * pbuffer stands in for the phone's surface. The game's picture must reach the surface, and
 * after the context is destroyed and made again (the second nativeInit) the next frame must be
 * the same picture, every texture and text rebuilt.
 * Arguments: native library, probe library, save folder, resource folder.
 */
public final class GlesJvmTest extends JvmTestBase {
    private static final int W = 360, H = 640;

    private static int colours(byte[] px) {
        HashSet<Integer> seen = new HashSet<>();
        for (int i = 0; i + 3 < px.length; i += 4)
            seen.add((px[i] & 0xff) << 16 | (px[i + 1] & 0xff) << 8 | (px[i + 2] & 0xff));
        return seen.size();
    }

    /** Share of pixels, in percent, differing by more than 8/255 in a channel. */
    private static double differing(byte[] a, byte[] b) {
        long n = 0;
        for (int i = 0; i + 3 < a.length; i += 4)
            for (int c = 0; c < 3; c++)
                if (Math.abs((a[i + c] & 0xff) - (b[i + c] & 0xff)) > 8) {
                    n++;
                    break;
                }
        return 100.0 * n / (a.length / 4);
    }

    /** Writes the picture as a PPM, top row first, for a look when something fails. */
    private static void keep(byte[] px, Path file) throws IOException {
        byte[] head = ("P6\n" + W + " " + H + "\n255\n").getBytes();
        byte[] out = new byte[head.length + W * H * 3];
        System.arraycopy(head, 0, out, 0, head.length);
        int o = head.length;
        for (int y = H - 1; y >= 0; y--)
            for (int x = 0; x < W; x++) {
                int i = (y * W + x) * 4;
                out[o++] = px[i];
                out[o++] = px[i + 1];
                out[o++] = px[i + 2];
            }
        Files.write(file, out);
    }

    public static void main(String[] args) throws Exception {
        prepare(args);
        load();
        String why = Probe.makeSurface(W, H);
        if (why != null) {
            System.out.println("FAIL no OpenGL ES 2 context: " + why
                    + " (libegl-mesa0 libgl1-mesa-dri, scripts/deps.sh)");
            System.exit(1);
        }
        Tabbyvault.nativeSetPaths(save.toString(), resources);

        // First surface: the game starts and draws its title.
        PurrelRenderer.nativeInit(W, H);
        frames(300);
        byte[] before = Probe.readSurface();
        frames(1);
        byte[] next = Probe.readSurface();
        check(before != null && next != null, "the surface can be read");
        if (before == null || next == null) System.exit(1);
        check(colours(next) > 200, "the title reaches the surface (" + colours(next) + " colours)");
        double still = differing(before, next);

        // The surface is made again: a new context, none of the old objects.
        PurrelRenderer.nativeOnPause();
        check(Probe.remakeContext(), "a new context is made");
        PurrelRenderer.nativeInit(W, H);
        PurrelRenderer.nativeOnResume();
        frames(1);
        byte[] after = Probe.readSurface();
        double lost = differing(next, after);
        check(colours(after) > 200, "the picture is back after the new context (" + colours(after) + " colours)");
        check(lost <= Math.max(1.0, 2 * still),
                String.format("the next frame is the same picture: %.3f%% of pixels differ (a frame of the game itself: %.3f%%)", lost, still));
        if (failures > 0) {
            keep(next, save.resolve("before.ppm"));
            keep(after, save.resolve("after.ppm"));
            System.out.println("pictures kept in " + save);
        }
        finish();
    }
}
