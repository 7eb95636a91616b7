#pragma once
// The scenes a stage leads to, in one place: the stage selection, the cat diary, the title and
// the result.
// Each replaces the running scene at once, without a transition. A scene that cannot be built
// leaves the stage running and logs a line.
//
// The stage framework and the screens call these; the screens themselves stand above both, so
// the app hands their builders over once at start-up (install, from registerGame). Until then
// every link logs that its scene could not be built.
#include <functional>

namespace engine {
class Scene;
}

/// How to build each scene a link leads to (an empty builder counts as one that fails).
struct SceneBuilders {
    std::function<engine::Scene*(int tab)> stageSelection;
    std::function<engine::Scene*(int tab)> catDiary;
    std::function<engine::Scene*()> title;
    std::function<engine::Scene*(int stageNo, bool firstClear)> result;
};

class SceneLinks {
  public:
    /// Keeps the builders for every later link (replacing the ones installed before).
    static void install(SceneBuilders builders);

    /// The stage selection on `tab` (0 normal list, 1 special list), mode 0.
    static void openStageSelection(int tab);
    /// The cat diary on `tab` (0 normal cats, 1 special cats), mode 1.
    static void openCatDiary(int tab);
    static void openTitle();
    static void openResult(int stageNo, bool firstClear);
};
