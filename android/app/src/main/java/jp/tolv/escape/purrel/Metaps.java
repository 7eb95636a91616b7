package jp.tolv.escape.purrel;

import android.util.Log;

/** The offer wall, through which players earn bells; rewards arrive via MetapsReceiver. */
public final class Metaps {
    private Metaps() {}

    public static void goMetapsOfferWall() {
        if (Tabbyvault.activity() == null) return;
        Tabbyvault.activity().runOnUiThread(Metaps::sdkOpenOfferWall);
    }

    /** Stand-in for the offer-wall SDK call; the SDK reports rewards to MetapsReceiver.sdkOnReward. */
    private static void sdkOpenOfferWall() { Log.d("purrel", "offer wall requested"); }
}
