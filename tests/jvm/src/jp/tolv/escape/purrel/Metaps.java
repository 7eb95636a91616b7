package jp.tolv.escape.purrel;

public final class Metaps {
    private Metaps() {}

    public static void goMetapsOfferWall() { Calls.record("Metaps", "goMetapsOfferWall"); }
}
