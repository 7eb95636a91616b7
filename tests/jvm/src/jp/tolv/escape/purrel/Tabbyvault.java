package jp.tolv.escape.purrel;

/**
 * Stand-in of the main activity for the JVM test: the same static methods, recording calls.
 * It has no ReviewGoogleReview on purpose, like an application built without the review prompt.
 */
public final class Tabbyvault {
    private Tabbyvault() {}

    public static native void nativeSetPaths(String saveDir, String resourceRoot);
    public static native void nativeSetDisplayRotation(int rotation);

    public static void adgShowBanner() { Calls.record("Tabbyvault", "adgShowBanner"); }
    public static void adgHideBanner() { Calls.record("Tabbyvault", "adgHideBanner"); }
    public static void NendStartIcons() { Calls.record("Tabbyvault", "NendStartIcons"); }
    public static void NendStopIcons() { Calls.record("Tabbyvault", "NendStopIcons"); }
    public static void NendSartBanner() { Calls.record("Tabbyvault", "NendSartBanner"); }
    public static void NendStopBanner() { Calls.record("Tabbyvault", "NendStopBanner"); }
    public static void trackView(String name) { Calls.record("Tabbyvault", "trackView", name); }
    public static void trackEvent(String category, String action, String label) {
        Calls.record("Tabbyvault", "trackEvent", category, action, label);
    }
}
