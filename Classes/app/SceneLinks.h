#pragma once
// The scenes a stage leads to, in one place: the stage selection, the cat diary, the title and
// the result.
// Each replaces the running scene at once, without a transition. A scene that cannot be built
// leaves the stage running and logs a line.
class SceneLinks {
  public:
    /// The stage selection on `tab` (0 normal list, 1 special list), mode 0.
    static void openStageSelection(int tab);
    /// The cat diary on `tab` (0 normal cats, 1 special cats), mode 1.
    static void openCatDiary(int tab);
    static void openTitle();
    static void openResult(int stageNo, bool firstClear);
};
