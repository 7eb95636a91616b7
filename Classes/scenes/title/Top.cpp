/*
 * Connects the title layout to the game: the layout reader hands over named nodes and asks for the
 * menu handler, and one handler then sends each entry to a scene, a wall or the stage start. The
 * start entry depends on the stage number set from outside before it is pressed.
 */
#include "Top.h"

#include <cstring>

#include "Backdrop.h"
#include "GameFeat.h"
#include "Metaps.h"
#include "OpeningAnimeScene.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "Stage.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

// Names other than these two are reported as not handled by returning false.
bool Top::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("suzuIcon", suzuIcon_);
    LAYOUT_MEMBER("background", background_);
    return false;
}

void Top::onEnter() {
    Layer::onEnter();
    // The wall is fitted on entering, by which time the layout has been read and background_
    // assigned.
    common::Backdrop::cover(background_.get(), Director::instance().getWinSize());
}

MenuCallback Top::onResolveMenuSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onMenu", onMenu);
    return nullptr;
}

void Top::onMenu(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case SuzuGetMenu:
            common::Sounds::playSE("sounds/commBtnSe.mp3");
            ext::Metaps::offerWall();
            break;
        case StartMenu: {
            common::Sounds::playSE("sounds/startSe.mp3");
            // Stage 1 goes through the opening animation, while a later number, such as 8 after
            // clearing stage 7, opens its stage directly.
            Scene* next =
                startStageNo_ == 1 ? OpeningAnimeScene::scene() : Stage::scene(startStageNo_);
            // With no scene built, the title stays on screen and only a warning is logged.
            if (next)
                Director::instance().replaceScene(next);
            else
                ENGINE_WARN("Top: the scene for stage %d could not be built", startStageNo_);
            break;
        }
        case StageSelectMenu:
            common::Sounds::playSE("sounds/commBtnSe.mp3");
            SceneLinks::openStageSelection(0);
            break;
        case CatDiaryMenu:
            common::Sounds::playSE("sounds/commBtnSe.mp3");
            SceneLinks::openCatDiary(0);
            break;
        case OsusumeMenu:
            common::Sounds::playSE("sounds/commBtnSe.mp3");
            ext::GameFeat::show();
            break;
        default:
            break;
    }
}
