package jp.tolv.escape.purrel;

/** Receives the offer wall's reward points and hands them to the native side. */
public final class MetapsReceiver {
    public native void GetRewardPoint(int points);
}
