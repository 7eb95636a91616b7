package jp.tolv.escape.purrel;

import android.util.Log;

/** The dialog advertisement. */
public final class AidPlugin {
    private AidPlugin() {}

    public static void showDialogOnDemand() {
        if (Tabbyvault.activity() == null) return;
        Tabbyvault.activity().runOnUiThread(() -> sdkShowDialog(false));
    }

    public static void showDialogOnExit() {
        if (Tabbyvault.activity() == null) return;
        Tabbyvault.activity().runOnUiThread(() -> sdkShowDialog(true));
    }

    /** Stand-in for the dialog-advertisement SDK call. */
    private static void sdkShowDialog(boolean onExit) {
        Log.d("purrel", onExit ? "ads: exit dialog requested" : "ads: dialog requested");
    }
}
