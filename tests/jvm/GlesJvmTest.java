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
 * the same picture, every texture and text rebuilt. A surface that changes its size with the
 * context kept must show the picture drawn for its new shape.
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

    /** Pixels still showing the magenta a new or resized surface starts with. */
    private static int magenta(byte[] px) {
        int n = 0;
        for (int i = 0; i + 3 < px.length; i += 4)
            if ((px[i] & 0xff) == 255 && px[i + 1] == 0 && (px[i + 2] & 0xff) == 255) n++;
        return n;
    }

    /** True when columns x0 to x1 - 1 hold one colour over the whole height (a bar). */
    private static boolean plainColumns(byte[] px, int w, int x0, int x1) {
        int first = -1;
        for (int i = 0; i + 3 < px.length; i += 4) {
            int x = (i / 4) % w;
            if (x < x0 || x >= x1) continue;
            int c = (px[i] & 0xff) << 16 | (px[i + 1] & 0xff) << 8 | (px[i + 2] & 0xff);
            if (first < 0) first = c;
            else if (c != first) return false;
        }
        return first >= 0;
    }

    /** Writes the w x h picture as a PPM, top row first, for a look when something fails. */
    private static void keep(byte[] px, int w, int h, Path file) throws IOException {
        byte[] head = ("P6\n" + w + " " + h + "\n255\n").getBytes();
        byte[] out = new byte[head.length + w * h * 3];
        System.arraycopy(head, 0, out, 0, head.length);
        int o = head.length;
        for (int y = h - 1; y >= 0; y--)
            for (int x = 0; x < w; x++) {
                int i = (y * w + x) * 4;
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

        // The surface shrinks to a split-screen half with its context kept: the frame must take
        // the new shape, the whole 640-point width shown between two bars, and not keep drawing
        // the old picture cut off at the top.
        final int shortH = 480, bar = 30;
        check(Probe.resizeSurface(W, shortH), "the surface takes a new size");
        PurrelRenderer.nativeResize(W, shortH);
        frames(2);
        byte[] split = Probe.readSurface();
        check(split != null && split.length == W * shortH * 4, "the resized surface can be read");
        if (split != null) {
            check(magenta(split) == 0, "the picture fills the resized surface ("
                    + magenta(split) + " pixels left uncovered)");
            check(plainColumns(split, W, 0, bar) && plainColumns(split, W, W - bar, W),
                    "the whole design shows between bars at both sides");
            check(colours(split) > 200, "the title shows on the resized surface (" + colours(split) + " colours)");
        }
        if (failures > 0) {
            keep(next, W, H, save.resolve("before.ppm"));
            keep(after, W, H, save.resolve("after.ppm"));
            if (split != null) keep(split, W, shortH, save.resolve("resized.ppm"));
            System.out.println("pictures kept in " + save);
        }
        finish();
    }
}
