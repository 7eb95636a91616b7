package jp.tolv.escape.purrel;

/** Test-only target for calls made straight through the JNI bridge. */
public final class BridgeCheck {
    private BridgeCheck() {}

    public static void take(String s, int n) { Calls.record("BridgeCheck", "take", s, n); }

    /** Calls engine::JniBridge::callStaticVoid with ("text", 7) in the probe's own copy of the bridge. */
    public static native boolean callTake(String classPath, String method, String signature, boolean swapArgs);
}
