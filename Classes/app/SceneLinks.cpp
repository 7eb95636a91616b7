#include "SceneLinks.h"

#include "CatDiary.h"
#include "StageChoise.h"
#include "engine/Director.h"
#include "engine/Log.h"
#if __has_include("TopScene.h")
#include "TopScene.h"
#define PURREL_HAS_TOP_SCENE 1
#endif
#if __has_include("ResultScene.h")
#include "ResultScene.h"
#define PURREL_HAS_RESULT_SCENE 1
#endif

namespace {
void replaceWith(engine::Scene* s, const char* what) {
    if (s)
        engine::Director::instance().replaceScene(s);
    else
        ENGINE_WARN("SceneLinks: the %s scene could not be built", what);
}
}  // namespace

void SceneLinks::openStageSelection(int tab) {
    ENGINE_LOG("SceneLinks: stage selection, tab %d", tab);
    replaceWith(StageChoise::scene(tab, 0), "stage selection");
}

void SceneLinks::openCatDiary(int tab) {
    ENGINE_LOG("SceneLinks: cat diary, tab %d", tab);
    replaceWith(CatDiary::scene(tab, 1), "cat diary");
}

void SceneLinks::openTitle() {
    ENGINE_LOG("SceneLinks: title");
#ifdef PURREL_HAS_TOP_SCENE
    replaceWith(TopScene::scene(), "title");
#else
    replaceWith(nullptr, "title");
#endif
}

void SceneLinks::openResult(int stageNo, bool firstClear) {
#ifdef PURREL_HAS_RESULT_SCENE
    replaceWith(ResultScene::scene(stageNo, firstClear), "result");
#else
    (void)stageNo, (void)firstClear;
    replaceWith(nullptr, "result");
#endif
}
