package jp.tolv.escape.purrel;

import android.util.Log;

/** The recommendation wall. */
public final class GameFeat {
    private GameFeat() {}

    public static void showWall() {
        if (Tabbyvault.activity() == null) return;
        Tabbyvault.activity().runOnUiThread(GameFeat::sdkShowWall);
    }

    /** Stand-in for the recommendation-wall SDK call. */
    private static void sdkShowWall() { Log.d("purrel", "ads: recommendation wall requested"); }
}
