/*
 * Each link fetches its builder from one process-wide set, calls it and hands the outcome to
 * replaceWith, so a builder never installed and one that returns null end alike.
 */
#include "SceneLinks.h"

#include <utility>

#include "engine/Director.h"
#include "engine/Log.h"

namespace {
// Built on first use, so install does not depend on the order in which files initialise their
// statics.
SceneBuilders& builders() {
    static SceneBuilders b;
    return b;
}

void replaceWith(engine::Scene* s, const char* what) {
    if (s)
        engine::Director::instance().replaceScene(s);
    else
        ENGINE_WARN("SceneLinks: the %s scene could not be built", what);
}
}  // namespace

void SceneLinks::install(SceneBuilders b) {
    builders() = std::move(b);
}

void SceneLinks::openStageSelection(int tab) {
    ENGINE_LOG("SceneLinks: stage selection, tab %d", tab);
    // Calling an empty std::function throws, so it is tested first and a null scene stands in for
    // the result.
    const auto& build = builders().stageSelection;
    replaceWith(build ? build(tab) : nullptr, "stage selection");
}

void SceneLinks::openCatDiary(int tab) {
    ENGINE_LOG("SceneLinks: cat diary, tab %d", tab);
    const auto& build = builders().catDiary;
    replaceWith(build ? build(tab) : nullptr, "cat diary");
}

void SceneLinks::openTitle() {
    ENGINE_LOG("SceneLinks: title");
    const auto& build = builders().title;
    replaceWith(build ? build() : nullptr, "title");
}

void SceneLinks::openResult(int stageNo, bool firstClear) {
    const auto& build = builders().result;
    replaceWith(build ? build(stageNo, firstClear) : nullptr, "result");
}
