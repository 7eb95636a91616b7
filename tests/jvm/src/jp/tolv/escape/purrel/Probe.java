package jp.tolv.escape.purrel;

/** Calls the native library's exported bridge functions by symbol name (test only). */
public final class Probe {
    private Probe() {}

    /** False when the symbol is not exported. */
    public static native boolean callVoid(String library, String symbol);
    /** The name is given as standard UTF-8 bytes, as native game code holds its text. */
    public static native boolean trackView(String library, byte[] utf8Name);
    public static native boolean trackEvent(String library, String category, String action, String label, int value);
}
