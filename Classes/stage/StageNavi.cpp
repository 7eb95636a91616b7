/*
 * Ties the layout's nodes and button names to this object, then fills in the digits and the bells
 * label when the layer enters the scene. setStageNo has to run before onEnter, because the digits
 * and the mark are set only there. updatePoint later rewrites the label made in onEnter, and
 * onSelect passes on the flag that setStageNo derived.
 */
#include "StageNavi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BellsCount.h"
#include "DataManager.h"
#include "GameFeat.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "engine/Caches.h"

using namespace engine;

bool StageNavi::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("naviBar", naviBar_);
    LAYOUT_MEMBER("tensDigit", tensDigit_);
    LAYOUT_MEMBER("onesDigit", onesDigit_);
    LAYOUT_MEMBER("pointBar", pointBar_);
    LAYOUT_MEMBER("spMark", spMark_);
    return false;
}

MenuCallback StageNavi::onResolveMenuSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onSelect", onSelect);
    LAYOUT_SELECTOR("onHome", onHome);
    LAYOUT_SELECTOR("onOsusume", onOsusume);
    return nullptr;
}

void StageNavi::setStageNo(int n) {
    stageNo_ = n;
    // Zero and negative numbers are special: -3 gives 1, 3 gives 0.
    special_ = n < 1 ? 1 : 0;
}

void StageNavi::onEnter() {
    Layer::onEnter();
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/comm.plist",
                                                         "ccbResources/comm.png");
    // The sign is dropped for the pictures: -12 shows 1 and 2, and 7 shows 0 and 7.
    int n = std::abs(stageNo_);
    char frame[32];
    std::snprintf(frame, sizeof frame, "num/%d.png", n / 10);
    if (tensDigit_) tensDigit_->setSpriteFrame(std::string(frame));
    std::snprintf(frame, sizeof frame, "num/%d.png", n % 10);
    if (onesDigit_) onesDigit_->setSpriteFrame(std::string(frame));

    // onEnter runs again whenever the layer re-enters a scene; the test on point_ keeps the first
    // label instead of stacking another.
    if (pointBar_ && !point_)
        point_ = common::BellsCount::attach(pointBar_.get(), common::BellsCount::naviField(),
                                            common::DataManager::sharedManager()->getSuzuCount(),
                                            Color3B::WHITE);
    if (stageNo_ < 0 && spMark_) spMark_->setVisible(true);
}

void StageNavi::updatePoint() {
    common::BellsCount::update(point_.get(), common::BellsCount::naviField(),
                               common::DataManager::sharedManager()->getSuzuCount());
}

void StageNavi::onSelect(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    SceneLinks::openStageSelection(special_);
}

void StageNavi::onHome(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    SceneLinks::openTitle();
}

void StageNavi::onOsusume(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    ext::GameFeat::show();
}
