/*
 * Ties the named nodes and buttons of the result layout to this class and leads the player on to
 * other screens. Nodes and handlers are looked up by name while the file is read; ResultScene then
 * fills in the pictures and sets nextStageNo_ and special_, which the button handlers use when
 * tapped. onEnter looks after the wall and the tip.
 */
#include "Result.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "Backdrop.h"
#include "GameFeat.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "Stage.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"

using namespace engine;

// These strings must match the names in the layout file. A name that does not match leaves its
// pointer empty, which is why ResultScene tests what each getter returns before using it.
bool Result::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("cat", cat_);
    LAYOUT_MEMBER("message", message_);
    LAYOUT_MEMBER("helpCat", helpCat_);
    LAYOUT_MEMBER("catMessage", catMessage_);
    LAYOUT_MEMBER("tensDigit", tensDigit_);
    LAYOUT_MEMBER("onesDigit", onesDigit_);
    LAYOUT_MEMBER("spMark", spMark_);
    LAYOUT_MEMBER("pointBase", pointBase_);
    LAYOUT_MEMBER("nextStageBtn", nextStageBtn_);
    LAYOUT_MEMBER("commingSoon", commingSoon_);
    LAYOUT_MEMBER("background", background_);
    return false;
}

MenuCallback Result::onResolveMenuSelector(Ref* target, const char* name) {
    if (target == this) {
        LAYOUT_SELECTOR("onNextDay", onNextDay);
        LAYOUT_SELECTOR("onStageChoise", onStageChoise);
        LAYOUT_SELECTOR("onHome", onHome);
        LAYOUT_SELECTOR("onCatDiary", onCatDiary);
        LAYOUT_SELECTOR("onOSusume", onOSusume);
    }
    // A known name aimed at another target ends up here as well and stays without a handler.
    ENGINE_WARN("Result: no menu handler for \"%s\"", name);
    return nullptr;
}

// This screen works with menu items only, so any control selector is reported and left unbound.
ControlCallback Result::onResolveControlSelector(Ref*, const char* name) {
    ENGINE_WARN("Result: no button handler for \"%s\"", name);
    return nullptr;
}

void Result::onEnter() {
    Layer::onEnter();
    common::Backdrop::cover(background_.get(), Director::instance().getWinSize());
    // Keeping the lowest two bits gives 0 to 3, and adding 1 gives a tip from 1 to 4: a random 14
    // leaves 2 and picks result_help3.png.
    const int tip = (Platform::instance().randomInt(0, INT_MAX) & 3) + 1;
    // The atlas has to be loaded before the tip's frame is set by name below.
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/other/result.plist",
                                                         "ccbResources/other/result.png");
    char frame[32];
    std::snprintf(frame, sizeof frame, "result_help%d.png", tip);
    if (catMessage_) catMessage_->setSpriteFrame(std::string(frame));
}

void Result::onNextDay(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    // The number is signed like a stage button's tag: -7 opens special stage 7. ResultScene hides
    // this button when no next stage can be played.
    if (Scene* next = Stage::scene(nextStageNo_))
        Director::instance().replaceScene(next);
    else
        ENGINE_WARN("Result: stage %d could not be built", nextStageNo_);
}

void Result::onStageChoise(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    SceneLinks::openStageSelection(special_);
}

void Result::onHome(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    SceneLinks::openTitle();
}

void Result::onCatDiary(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    SceneLinks::openCatDiary(special_);
}

void Result::onOSusume(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    ext::GameFeat::show();
}
