package jp.tolv.escape.purrel;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Drives the native game on the rendering thread: one native frame per drawn frame, the
 * native initialisation each time the surface is made (the first time starts the game; later
 * times bring the textures back after the context was lost), and the surface's new size when
 * it changes without being made again (rotation, split screen, a resizable window).
 */
public final class PurrelRenderer implements GLSurfaceView.Renderer {
    private final Tabbyvault activity;
    private boolean surfaceFresh;

    PurrelRenderer(Tabbyvault activity) { this.activity = activity; }

    public static native void nativeInit(int width, int height);
    public static native void nativeResize(int width, int height);
    public static native void nativeRender();
    public static native boolean nativeIsEnded();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native void nativeKeyBack();
    /** Raw accelerometer values in m/s^2 as Android reports them. */
    public static native void nativeOnAccelerometer(float x, float y, float z);
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    @Override
    public void onSurfaceCreated(GL10 gl, EGLConfig config) {
        surfaceFresh = true;  // the size comes with onSurfaceChanged
    }

    @Override
    public void onSurfaceChanged(GL10 gl, int width, int height) {
        if (surfaceFresh) {
            surfaceFresh = false;
            nativeInit(width, height);
        } else {
            nativeResize(width, height);
        }
    }

    @Override
    public void onDrawFrame(GL10 gl) {
        nativeRender();
        if (nativeIsEnded()) activity.gameEnded();
    }
}
