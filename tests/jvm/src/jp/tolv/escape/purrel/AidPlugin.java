package jp.tolv.escape.purrel;

public final class AidPlugin {
    private AidPlugin() {}

    public static void showDialogOnDemand() { Calls.record("AidPlugin", "showDialogOnDemand"); }
    // Throws, to show that a failing Java method does not take the game down.
    public static void showDialogOnExit() {
        Calls.record("AidPlugin", "showDialogOnExit");
        throw new IllegalStateException("dialog unavailable");
    }
}
