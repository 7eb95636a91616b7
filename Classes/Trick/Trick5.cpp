/*
 * Turns the device tilt into the sideways roll of a ball and lets the door button act only while
 * the ball is near either end of its track. didAccelerate stores the latest reading in tilt_, the
 * per-frame countTimer moves the ball from it and refreshes movedAside_, and onCatKeyHole obeys
 * that flag.
 */
#include "Trick/Trick5.h"

#include <cstring>

#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "engine/Log.h"

using namespace engine;

bool Trick5A::init() {
    if (!Layer::init()) return false;
    schedule([this](float dt) { countTimer(dt); }, "countTimer", 0);
    return true;
}

void Trick5A::onEnter() {
    Layer::onEnter();
    TiltInput::start(*this);
}

bool Trick5A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catDoorKeyhole", keyhole_);
    LAYOUT_MEMBER("lockControl", lockControl_);
    LAYOUT_MEMBER("bigBall", bigBall_);
    return false;
}

ControlCallback Trick5A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

void Trick5A::didAccelerate(const Acceleration& a) {
    if (!isVisible()) return;
    tilt_.store(a);
}

void Trick5A::countTimer(float) {
    if (!roomShown() || !bigBall_) return;
    // A tilt of exactly 0.3 is level (the dead zone is compared in single precision).
    const int direction = tilt_.direction();
    if (direction == 0) return;
    float x = bigBall_->getPositionX() + float(direction) * kStep;
    // Clamped after the step: from 776 a step to the right gives 779, which is cut to 777.
    if (x > kMaxX) x = kMaxX;
    if (x < kMinX) x = kMinX;
    bigBall_->setPositionX(x);
    if (x > kAsideRightX || x < kAsideLeftX) {
        // movedAside_ still holds the old state here, so the delegate is told once per crossing:
        // 749 to 752 tells it, 752 to 755 does not. Rolling back to the middle re-arms it.
        if (!movedAside_ && delegate_) delegate_->TrickCatActionSelector();
        movedAside_ = true;
    } else {
        movedAside_ = false;
    }
}

void Trick5A::onCatKeyHole(Ref*) {
    if (!movedAside_) return;
    ENGINE_LOG("ボール移動させました");
    if (lockControl_) lockControl_->setVisible(false);
    openCatDoor(catDoor_.get(), keyhole_.get(), delegate_);
}

bool Trick5::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick5A, Trick5ALoader>("ccbi/trick_5_a.ccbi", "Trick5A");
    return true;
}

void Trick5::assemble(StageComm& comm) {
    Trick5* t = Trick5::create();
    if (!t || !t->a) return;
    StageAssembly::place(comm, t->a, StagePlace::AMain);
    t->a->setDelegate(&comm);
}
