package jp.tolv.escape.purrel;

public final class GameFeat {
    private GameFeat() {}

    public static void showWall() { Calls.record("GameFeat", "showWall"); }
}
