package jp.tolv.escape.purrel;

/** Calls the native library's exported bridge functions by symbol name (test only). */
public final class Probe {
    private Probe() {}

    /** False when the symbol is not exported. */
    public static native boolean callVoid(String library, String symbol);
    /** The name is given as standard UTF-8 bytes, as native game code holds its text. */
    public static native boolean trackView(String library, byte[] utf8Name);
    public static native boolean trackEvent(String library, String category, String action, String label, int value);

    /** Makes an OpenGL ES 2 context current on this thread, drawing into a w x h pbuffer as a
     *  phone's surface; null when done, else why not. */
    public static native String makeSurface(int width, int height);
    /** Destroys the context and makes a new one, as when a phone's surface is made again; the
     *  surface is cleared to magenta, so nothing of the old picture is left on it. */
    public static native boolean remakeContext();
    /** Gives the surface a new size and keeps the context, as a phone's surface that is turned
     *  or put in split screen; it is cleared to magenta. */
    public static native boolean resizeSurface(int width, int height);
    /** The surface's RGBA pixels, bottom row first. */
    public static native byte[] readSurface();
}
