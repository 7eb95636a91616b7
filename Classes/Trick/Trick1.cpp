/*
 * Runs a key-and-door puzzle across two rooms, with a tutorial layer that follows the player's
 * progress. Trick1::init reads the three layers, and assemble places them and links both rooms to
 * the tutorial. Picking up the key reports event 1 and opening the door reports event 0. Those
 * events advance the tutorial's step, and update decides from that step and the visible room
 * whether the current arrow shows.
 */
#include "Trick/Trick1.h"

#include <cstring>

#include "GameSetting.h"
#include "RoomA.h"
#include "RoomB.h"
#include "RoomH.h"
#include "Sounds.h"
#include "Stage.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "StageUi.h"
#include "Trick/kit/CatDoor.h"
#include "Trick/kit/ItemPickup.h"
#include "engine/Log.h"
#include "engine/Touch.h"

using namespace engine;

// ---------------------------------------------------------------- Trick1A

bool Trick1A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catDoorKeyhole", keyhole_);
    return false;
}

ControlCallback Trick1A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

void Trick1A::onCatKeyHole(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    // The lock state lives in the button's tag and is tested before the selected item. Unlocking
    // and opening therefore take two touches, and at the second one it no longer matters which
    // item is selected.
    if (button->getTag() == 1) {
        ENGINE_LOG("猫ドアオープン(解錠済み");
        openCatDoor(catDoor_.get(), keyhole_.get(), delegate_);
        // Event 0 counts at step 5 alone, where it moves the tutorial to step 6; at other steps it
        // is ignored.
        if (tutorial_) tutorial_->TutorialSelector(0);
        return;
    }
    if (selectedItem() == GameSetting::ITEM_CATKEY) {
        ENGINE_LOG("鍵アイテムを選択しているので解錠");
        common::Sounds::playSE("sounds/useKeySe.mp3");
        button->setTag(1);
        showUnlockedKeyhole(keyhole_.get());
        if (delegate_) delegate_->TrickCatActionSelector();
        return;
    }
    ENGINE_LOG("アイテムを選択していません");
    common::Sounds::playSE("sounds/lockSe.mp3");
}

// ---------------------------------------------------------------- Trick1B

bool Trick1B::init() {
    if (!Layer::init()) return false;
    // The last argument turns swallowing off: onTouchBegan claims every touch, yet the touch still
    // goes on to other handlers.
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

void Trick1B::onExit() {
    // The dispatcher is a shared instance that does not belong to this layer, so the registration
    // made in init has to be undone here.
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

bool Trick1B::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("minuteHand", minuteHand_);
    LAYOUT_MEMBER("hourHand", hourHand_);
    LAYOUT_MEMBER("key", key_);
    return false;
}

ControlCallback Trick1B::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onKey", onKey);
    return nullptr;
}

void Trick1B::onKey(Ref* sender) {
    // The early return keeps a repeated tap on the taken key from reporting event 1 again.
    if (!pickUpItem(sender, key_, delegate_)) return;
    if (tutorial_) tutorial_->TutorialSelector(1);
}

// ---------------------------------------------------------------- Trick1Tutorial

bool Trick1Tutorial::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("helpArrow1", arrows_[0]);
    LAYOUT_MEMBER("helpArrow2", arrows_[1]);
    LAYOUT_MEMBER("helpArrow3", arrows_[2]);
    LAYOUT_MEMBER("helpArrow4", arrows_[3]);
    LAYOUT_MEMBER("helpArrow5", arrows_[4]);
    LAYOUT_MEMBER("helpArrow6", arrows_[5]);
    return false;
}

Sprite* Trick1Tutorial::getArrow(int n) const {
    return n >= 1 && n <= 6 ? arrows_[n - 1].get() : nullptr;
}

void Trick1Tutorial::TutorialSelector(int event) {
    // The event each step waits for; step 6 waits for nothing.
    static constexpr int kAwaited[] = {-1, 2, 1, 2, 3, 0};
    // Steps count from 1, so index 0 of kAwaited is padding. The range test runs first because
    // step 6 would read past the six entries. For example, at step 2 event 1 hides arrow 2, raises
    // step_ to 3 and shows arrow 3, while event 2 at step 2 changes nothing.
    if (step_ < 1 || step_ > 5 || event != kAwaited[step_]) return;
    if (Sprite* now = getArrow(step_)) now->setVisible(false);
    ++step_;
    if (Sprite* next = getArrow(step_)) next->setVisible(true);
}

void Trick1Tutorial::onEnter() {
    Layer::onEnter();
    // update polls the rooms' visibility frame by frame until onExit cancels it.
    scheduleUpdate();
}

void Trick1Tutorial::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void Trick1Tutorial::update(float) {
    StageComm* comm = roomContainer();
    Sprite* arrow = getArrow(step_);
    if (!comm || !arrow) return;
    RoomA* a = comm->getRoomA();
    RoomB* b = comm->getRoomB();
    RoomH* poster = comm->getRoomH();
    // A room counts as in sight while its own view shows: a close-up (the hint card among
    // them) hides the room's main view, and the poster lies over room B.
    bool closeUp = poster && poster->isVisible();
    bool inA = a && a->isVisible() && a->getMainView() && a->getMainView()->isVisible() && !closeUp;
    bool inB = b && b->isVisible() && b->getMainView() && b->getMainView()->isVisible() && !closeUp;
    // Where each step's arrow points: 1 the ROOM button (to room B), 2 the key in room B, 3 the
    // ROOM button (back to room A), 4 the first item slot, 5 the cat door, 6 the open door.
    switch (step_) {
        // Leaving the room hides the arrow without touching step_. A player who goes back to room
        // A without the key stays at step 2, and arrow 2 returns when room B does.
        case 2:
        case 3:
            arrow->setVisible(inB);
            break;
        case 4:
            arrow->setVisible(inA || inB);
            break;
        default:
            arrow->setVisible(inA);
            break;
    }
}

// ---------------------------------------------------------------- Trick1

bool Trick1::init() {
    if (!Layer::init()) return false;
    // A null layer does not make init fail; assemble tests the pointers one by one and places what
    // is there.
    a = StageAssembly::readLayer<Trick1A, Trick1ALoader>("ccbi/trick_1_a.ccbi", "Trick1A");
    b = StageAssembly::readLayer<Trick1B, Trick1BLoader>("ccbi/trick_1_b.ccbi", "Trick1B");
    tutorial = StageAssembly::readLayer<Trick1Tutorial, Trick1TutorialLoader>(
        "ccbi/trick_1_tutorial.ccbi", "Trick1Tutorial");
    return true;
}

void Trick1::assemble(StageComm& comm) {
    Trick1* t = Trick1::create();
    if (!t) return;
    if (t->a) {
        StageAssembly::place(comm, t->a, StagePlace::AMain, 0, 888);
        t->a->setDelegate(&comm);
        // The tutorial may be null here. Both room layers test the pointer before they report, so
        // the puzzle still works without arrows.
        t->a->setTutorialDelegate(t->tutorial);
    }
    if (t->b) {
        StageAssembly::place(comm, t->b, StagePlace::BMain, 0, 887);
        t->b->setDelegate(&comm);
        t->b->setTutorialDelegate(t->tutorial);
    }
    if (t->tutorial) {
        StageAssembly::place(comm, t->tutorial, StagePlace::Container);
        if (Stage* stage = comm.getStage())
            if (StageUi* ui = stage->getStageUi()) ui->setTutorialDelegate(t->tutorial);
    }
}
