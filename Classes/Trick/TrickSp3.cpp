/*
 * Runs special stage 3, where room B's clock decides which view its window opens. A tap on the
 * clock goes to the delegate, which turns the hour hand; checkNightOrDay then reads the hand back
 * into isNight_, and onZoomControl picks the close-up from that flag. The hand itself belongs to
 * RoomB, so this layer has to check again after each turn.
 */
#include "Trick/TrickSp3.h"

#include <cstring>

#include "CloseUpTags.h"
#include "RoomB.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CloseUp.h"
#include "engine/Log.h"

using namespace engine;

// ---------------------------------------------------------------- room A

void TrickSp3A::onZoomControl(Ref*) {
    ENGINE_LOG("TrickSp3A::onZoomControl");
    openCloseUp(closeup::kFirst);
}

// ---------------------------------------------------------------- room B

TrickSp3B::TrickSp3B() {
    common::Sounds::preloadSe("sounds/deviceBtnSe.mp3");
}

bool TrickSp3B::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("windowNight", windowNight_);
    return false;
}

ControlCallback TrickSp3B::onResolveControlSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onClock", onClock);
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    return nullptr;
}

void TrickSp3B::onEnter() {
    Layer::onEnter();
    // The assembly has set room B's clock to noon before placing this layer.
    checkNightOrDay();
}

// Hours are 30 degrees apart with noon at 235: four o'clock is 355 (day), eleven is 205 (night).
// The cast drops the fraction, so 355.9 is still day but 234.9 is night. isNightRotation does not
// wrap angles, so noon must read 235 and not 595. Without a room or a hand isNight_ keeps its last
// value, at first false, and the window still follows it.
void TrickSp3B::checkNightOrDay() {
    auto* room = dynamic_cast<RoomB*>(this->room());
    if (Sprite* hand = room ? room->getHourHand() : nullptr)
        isNight_ = isNightRotation(static_cast<int>(hand->getRotation()));
    if (windowNight_) windowNight_->setVisible(isNight_);
}

void TrickSp3B::onClock(Ref*) {
    ENGINE_LOG("TrickSp3B::onClock");
    common::Sounds::playSE("sounds/deviceBtnSe.mp3");
    // Without a delegate nothing here can turn the hand, so the tap only makes its sound.
    if (!delegate_) return;
    // The hand must turn before the check, or the window would lag an hour behind the clock.
    delegate_->TrickClockHourHandChangeSelector();
    checkNightOrDay();
}

void TrickSp3B::onZoomControl(Ref*) {
    int tag = isNight_ ? kNightTag : kDayTag;
    ENGINE_LOG("TrickSp3B::onZoomControl night:%d tag:%d", isNight_ ? 1 : 0, tag);
    openCloseUp(this, 2, tag, delegate_);
}

// ---------------------------------------------------------------- the container

bool TrickSp3::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<TrickSp3A, TrickSp3ALoader>("ccbi/trick_sp_3_a.ccbi", "TrickSp3A");
    b = StageAssembly::readLayer<TrickSp3B, TrickSp3BLoader>("ccbi/trick_sp_3_b.ccbi", "TrickSp3B");
    zoom = StageAssembly::readLayer<TrickSp3AZoom, TrickSp3AZoomLoader>(
        "ccbi/trick_sp_3_a_zoom.ccbi", "TrickSp3AZoom");
    bZoomDay = StageAssembly::readLayer<TrickSp3BZoomDay, TrickSp3BZoomDayLoader>(
        "ccbi/trick_sp_3_b_zoom_day.ccbi", "TrickSp3BZoomDay");
    bZoomNight = StageAssembly::readLayer<TrickSp3BZoomNight, TrickSp3BZoomNightLoader>(
        "ccbi/trick_sp_3_b_zoom_night.ccbi", "TrickSp3BZoomNight");
    return true;
}

void TrickSp3::assemble(StageComm& comm) {
    TrickSp3* t = TrickSp3::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    // The clock starts at noon and is turned by hand; it does not follow the time of day.
    if (RoomB* roomB = comm.getRoomB())
        roomB->holdClock(RoomB::minuteHandRotation(0), RoomB::hourHandRotation(12, 0));
    if (t->b) {
        // The delegate first: the layer checks the clock as soon as it enters.
        t->b->setDelegate(&comm);
        StageAssembly::place(comm, t->b, StagePlace::BMain);
    }
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
    // These are the two tags onZoomControl chooses between, so swapping them would show the stars
    // by day.
    if (t->bZoomDay)
        StageAssembly::place(comm, t->bZoomDay, StagePlace::BZoom, 0, TrickSp3B::kDayTag);
    if (t->bZoomNight)
        StageAssembly::place(comm, t->bZoomNight, StagePlace::BZoom, 0, TrickSp3B::kNightTag);
}
