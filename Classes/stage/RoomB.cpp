/*
 * Runs room B's clock and opens its poster close-up. Entering the scene sets the hands and starts
 * a repeating update, unless holdClock has fixed them; from then on the hands stay as given.
 * Opening the poster tells the Stage first, then swaps the main view for the zoom container.
 */
#include "RoomB.h"

#include <cstring>

#include "Sounds.h"
#include "Stage.h"
#include "StageComm.h"
#include "StageUi.h"
#include "StageUiLayer.h"
#include "engine/Platform.h"

using namespace engine;

namespace {
constexpr int kRoomHTag = 99;
constexpr float kClockInterval = 30;
}  // namespace

bool RoomB::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("minuteHand", minuteHand_);
    LAYOUT_MEMBER("hourHand", hourHand_);
    LAYOUT_MEMBER("hariBtn", hariBtn_);
    LAYOUT_MEMBER("window", window_);
    LAYOUT_MEMBER("bowl", bowl_);
    LAYOUT_MEMBER("clearCat", clearCat_);
    return Room::onAssignMember(target, memberName, node);
}

ControlCallback RoomB::onResolveControlSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onHarigami", onHarigami);
    return Room::onResolveControlSelector(target, name);
}

float RoomB::minuteHandRotation(int minute) {
    // Six degrees a minute on top of the offset: minute 15 gives 15 * 6 + 130 = 220.
    return static_cast<float>(minute * 6 + 130);
}

float RoomB::hourHandRotation(int hour, int minute) {
    // The hour hand moves in half-hour steps: 15:40 gives 3 * 30 + 235 + 15 = 340. The result may
    // pass 360, as 23:30 gives 580.
    return static_cast<float>((hour % 12) * 30 + 235 + (minute >= 30 ? 15 : 0));
}

void RoomB::updateClockRotate() {
    TimeOfDay now = Platform::instance().localTime();
    if (minuteHand_) minuteHand_->setRotation(minuteHandRotation(now.minute));
    if (hourHand_) hourHand_->setRotation(hourHandRotation(now.hour, now.minute));
}

void RoomB::onEnter() {
    Layer::onEnter();
    if (clockHeld_) return;
    updateClockRotate();
    schedule([this](float) { updateClockRotate(); }, "clock", kClockInterval);
}

void RoomB::holdClock(float minuteRotation, float hourRotation) {
    // The flag covers a call before onEnter or a later re-entry; unschedule covers a clock already
    // running.
    clockHeld_ = true;
    unschedule("clock");
    if (minuteHand_) minuteHand_->setRotation(minuteRotation);
    if (hourHand_) hourHand_->setRotation(hourRotation);
}

void RoomB::onHarigami(Ref*) {
    common::Sounds::playSE("sounds/roomChange.mp3");
    if (auto* stage = findAncestor<Stage>()) stage->StageBackBtnEnableSelector(2, kRoomHTag);
    if (zoom_) {
        zoom_->setVisible(true);
        if (Node* h = zoom_->getChildByTag(kRoomHTag)) h->setVisible(true);
    }
    if (mainView_) mainView_->setVisible(false);
}
