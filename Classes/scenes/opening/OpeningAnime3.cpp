/*
 * Ends the story by replacing the running scene with stage 1, in the same way for a touch and for
 * the timeline's end, without asking the delegate.
 */
#include "OpeningAnime3.h"

#include "Stage.h"
#include "engine/Director.h"
#include "engine/Log.h"

void OpeningAnime3::advanceByTouch() {
    openFirstStage();
}

void OpeningAnime3::advanceByTimeline() {
    openFirstStage();
}

// Needs no layer, so OpeningAnimeScene can call it even when scene 3 could not be read. If the
// stage cannot be built, the running scene stays.
void OpeningAnime3::openFirstStage() {
    if (engine::Scene* stage = Stage::scene(1))
        engine::Director::instance().replaceScene(stage);
    else
        ENGINE_WARN("OpeningAnime3: stage 1 could not be built");
}
