package jp.tolv.escape.purrel;

/**
 * Receives reward points from the offer wall and credits them on the game's rendering thread,
 * where every native call belongs.
 */
public final class MetapsReceiver {
    private static final MetapsReceiver instance = new MetapsReceiver();

    /** Adds the points to the player's bells (native). */
    public native void GetRewardPoint(int points);

    /** Where the offer-wall SDK's reward callback lands. */
    public static void sdkOnReward(final int points) {
        Tabbyvault.queueOnGameThread(() -> instance.GetRewardPoint(points));
    }
}
