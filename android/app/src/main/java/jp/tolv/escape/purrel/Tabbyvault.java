package jp.tolv.escape.purrel;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.hardware.Sensor;
import android.hardware.SensorEvent;
import android.hardware.SensorEventListener;
import android.hardware.SensorManager;
import android.net.Uri;
import android.os.Bundle;
import android.util.Log;
import android.view.Gravity;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import android.widget.FrameLayout;

import java.io.File;

/**
 * The main activity: hosts the game's drawing surface and the advertisement views, forwards
 * touches, the back key, tilt and the life cycle to the native side, and offers the static
 * methods the native side calls (banners, icons, review prompt, analytics).
 *
 * The advertising and analytics SDKs are not part of this source tree; each place that would
 * call one goes through a method named "sdk..." below, which is where the SDK call belongs.
 * SDK identifiers are read from the manifest's meta-data, never written into the code.
 */
public class Tabbyvault extends Activity implements SensorEventListener {
    private static final String TAG = "purrel";
    private static Tabbyvault current;

    private GLSurfaceViewHost glView;
    private FrameLayout bannerSlot;
    private FrameLayout iconSlot;
    private SensorManager sensors;

    static {
        System.loadLibrary("purrel_native");
    }

    /** Where the game saves progress and finds its resource tree. */
    public static native void nativeSetPaths(String saveDir, String resourceRoot);
    /** The display's rotation from the natural orientation (Display.getRotation()), for tilt. */
    public static native void nativeSetDisplayRotation(int rotation);

    @Override
    protected void onCreate(Bundle state) {
        super.onCreate(state);
        current = this;
        File resources = ResourceUnpacker.unpack(this);  // assets/ -> files/resources
        nativeSetPaths(new File(getFilesDir(), "save").getAbsolutePath(), resources.getAbsolutePath());

        FrameLayout root = new FrameLayout(this);
        glView = new GLSurfaceViewHost(this);
        root.addView(glView);
        bannerSlot = new FrameLayout(this);
        bannerSlot.setVisibility(View.GONE);
        root.addView(bannerSlot, new FrameLayout.LayoutParams(FrameLayout.LayoutParams.MATCH_PARENT,
                FrameLayout.LayoutParams.WRAP_CONTENT, Gravity.BOTTOM));
        iconSlot = new FrameLayout(this);
        iconSlot.setVisibility(View.GONE);
        root.addView(iconSlot, new FrameLayout.LayoutParams(FrameLayout.LayoutParams.MATCH_PARENT,
                FrameLayout.LayoutParams.WRAP_CONTENT, Gravity.TOP));
        setContentView(root);
        sensors = (SensorManager) getSystemService(SENSOR_SERVICE);
        sdkInitialiseAds();
    }

    @Override
    protected void onResume() {
        super.onResume();
        glView.onResume();
        glView.queueEvent(PurrelRenderer::nativeOnResume);
        nativeSetDisplayRotation(getWindowManager().getDefaultDisplay().getRotation());
        Sensor accel = sensors == null ? null : sensors.getDefaultSensor(Sensor.TYPE_ACCELEROMETER);
        if (accel != null) sensors.registerListener(this, accel, SensorManager.SENSOR_DELAY_GAME);
    }

    @Override
    protected void onPause() {
        if (sensors != null) sensors.unregisterListener(this);
        glView.queueEvent(PurrelRenderer::nativeOnPause);
        glView.onPause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode == KeyEvent.KEYCODE_BACK) {
            glView.queueEvent(PurrelRenderer::nativeKeyBack);
            return true;
        }
        return super.onKeyDown(keyCode, event);
    }

    @Override
    public void onSensorChanged(SensorEvent e) {
        final float x = e.values[0], y = e.values[1], z = e.values[2];
        glView.queueEvent(() -> PurrelRenderer.nativeOnAccelerometer(x, y, z));
    }

    @Override
    public void onAccuracyChanged(Sensor sensor, int accuracy) {}

    /** Called on the rendering thread when the game has ended. */
    void gameEnded() {
        runOnUiThread(this::finish);
    }

    /** Runs on the rendering thread (reward reports, for one). */
    static void queueOnGameThread(Runnable r) {
        Tabbyvault a = current;
        if (a != null && a.glView != null) a.glView.queueEvent(r);
    }

    static Activity activity() { return current; }

    private static void onUi(java.util.function.Consumer<Tabbyvault> work) {
        final Tabbyvault a = current;
        if (a != null) a.runOnUiThread(() -> work.accept(a));
    }

    String metaData(String name) {
        try {
            ApplicationInfo info = getPackageManager().getApplicationInfo(getPackageName(), PackageManager.GET_META_DATA);
            return info.metaData == null ? null : info.metaData.getString(name);
        } catch (PackageManager.NameNotFoundException e) {
            return null;
        }
    }

    // ---- called from native code (any thread: UI work is posted to the UI thread)

    public static void adgShowBanner() { onUi(a -> a.sdkShowAdgBanner(true)); }

    public static void adgHideBanner() { onUi(a -> a.sdkShowAdgBanner(false)); }

    public static void NendStartIcons() { onUi(a -> a.sdkShowNendIcons(true)); }

    public static void NendStopIcons() { onUi(a -> a.sdkShowNendIcons(false)); }

    // The name is the one the native side calls.
    public static void NendSartBanner() { onUi(a -> a.sdkShowNendBanner(true)); }

    public static void NendStopBanner() { onUi(a -> a.sdkShowNendBanner(false)); }

    public static void ReviewGoogleReview() {
        onUi(a -> {
            Intent store = new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + a.getPackageName()));
            try {
                a.startActivity(store);
            } catch (ActivityNotFoundException e) {
                a.startActivity(new Intent(Intent.ACTION_VIEW,
                        Uri.parse("https://play.google.com/store/apps/details?id=" + a.getPackageName())));
            }
        });
    }

    public static void trackView(String name) { sdkAnalyticsView(name); }

    public static void trackEvent(String category, String action, String label) {
        sdkAnalyticsEvent(category, action, label);
    }

    // ---- SDK stand-ins: each is the single place where its SDK is called

    private void sdkInitialiseAds() {
        Log.d(TAG, "ads: initialise (ADG location " + metaData("jp.tolv.escape.purrel.ADG_LOCATION_ID")
                + ", nend spot " + metaData("jp.tolv.escape.purrel.NEND_SPOT_ID") + ")");
    }

    private void sdkShowAdgBanner(boolean show) {
        bannerSlot.setVisibility(show ? View.VISIBLE : View.GONE);
        Log.d(TAG, show ? "ads: ADG banner shown" : "ads: ADG banner hidden");
    }

    private void sdkShowNendIcons(boolean show) {
        iconSlot.setVisibility(show ? View.VISIBLE : View.GONE);
        Log.d(TAG, show ? "ads: nend icons shown" : "ads: nend icons hidden");
    }

    private void sdkShowNendBanner(boolean show) {
        Log.d(TAG, show ? "ads: nend banner shown" : "ads: nend banner hidden");
    }

    private static void sdkAnalyticsView(String name) { Log.d(TAG, "analytics view " + name); }

    private static void sdkAnalyticsEvent(String category, String action, String label) {
        Log.d(TAG, "analytics event " + category + "/" + action + "/" + label);
    }

    /** The game's drawing surface; touches go to the rendering thread in surface pixels. */
    static final class GLSurfaceViewHost extends android.opengl.GLSurfaceView {
        GLSurfaceViewHost(Tabbyvault activity) {
            super(activity);
            setEGLContextClientVersion(2);
            setRenderer(new PurrelRenderer(activity));
        }

        @Override
        public boolean onTouchEvent(MotionEvent e) {
            final int id = e.getPointerId(e.getActionIndex());
            final float x = e.getX(e.getActionIndex()), y = e.getY(e.getActionIndex());
            switch (e.getActionMasked()) {
                case MotionEvent.ACTION_DOWN:
                case MotionEvent.ACTION_POINTER_DOWN:
                    queueEvent(() -> PurrelRenderer.nativeTouchesBegin(id, x, y));
                    return true;
                case MotionEvent.ACTION_MOVE:
                    for (int i = 0; i < e.getPointerCount(); i++) {
                        final int pid = e.getPointerId(i);
                        final float px = e.getX(i), py = e.getY(i);
                        queueEvent(() -> PurrelRenderer.nativeTouchesMove(pid, px, py));
                    }
                    return true;
                case MotionEvent.ACTION_UP:
                case MotionEvent.ACTION_POINTER_UP:
                    queueEvent(() -> PurrelRenderer.nativeTouchesEnd(id, x, y));
                    return true;
                case MotionEvent.ACTION_CANCEL:
                    queueEvent(() -> PurrelRenderer.nativeTouchesCancel(id, x, y));
                    return true;
                default:
                    return super.onTouchEvent(e);
            }
        }
    }
}
