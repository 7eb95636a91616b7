package jp.tolv.escape.purrel;

/** The native side's frame, input and life-cycle entry points, as the real renderer declares them. */
public final class PurrelRenderer {
    private PurrelRenderer() {}

    public static native void nativeInit(int width, int height);
    public static native void nativeResize(int width, int height);
    public static native void nativeRender();
    public static native boolean nativeIsEnded();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native void nativeKeyBack();
    public static native void nativeOnAccelerometer(float x, float y, float z);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
