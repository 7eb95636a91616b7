/*
 * Wraps each screen's factory in a lambda, fixing the second argument of two of them (0 for the
 * selection, 1 for the diary). No scene is built here; a builder runs when its link is followed.
 */
#include "GameRegistration.h"

#include <utility>

#include "CatDiary.h"
#include "ResultScene.h"
#include "SceneLinks.h"
#include "StageChoise.h"
#include "TopScene.h"
#include "Trick/StagePuzzles.h"

void registerGame() {
    SceneBuilders links;
    links.stageSelection = [](int tab) { return StageChoise::scene(tab, 0); };
    links.catDiary = [](int tab) { return CatDiary::scene(tab, 1); };
    links.title = [] { return TopScene::scene(); };
    links.result = [](int stageNo, bool firstClear) {
        return ResultScene::scene(stageNo, firstClear);
    };
    SceneLinks::install(std::move(links));
    registerStagePuzzles();
}
