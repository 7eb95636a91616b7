/*
 * Dragging the boss cat and opening the door are separate steps joined by one flag: lifting the
 * finger far enough away sets it, and the door button does nothing until it is set. The cat's
 * height on entering the stage is the reference for both the drag limits and the downward test.
 */
#include "Trick/Trick4.h"

#include <cstring>

#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "engine/Log.h"
#include "engine/Touch.h"

using namespace engine;

bool Trick4A::init() {
    if (!Layer::init()) return false;
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

void Trick4A::onEnter() {
    Layer::onEnter();
    if (bossCat_) startHeight_ = bossCat_->getPositionY();
}

void Trick4A::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

bool Trick4A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("lockControl", lockControl_);
    LAYOUT_MEMBER("bossCat", bossCat_);
    return CatDoorLayer::onAssignMember(target, memberName, node);
}

ControlCallback Trick4A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

// Once the cat counts as moved aside no new drag can start, so it stays put and the flag is not
// reset. Until then the test uses its current position, so a cat dropped too near can be picked up
// again from there.
bool Trick4A::onTouchBegan(Touch* touch) {
    if (roomShown() && bossCat_ && !movedAside_) {
        int w = int(bossCat_->getContentSize().width);
        int h = int(bossCat_->getContentSize().height);
        Vec2 p = bossCat_->getPosition();
        Rect cat(p.x - float(w / 2), p.y - float(h / 2), float(w), float(h));
        if (cat.contains(touch->getLocation())) dragging_ = true;
    }
    return true;
}

void Trick4A::onTouchMoved(Touch* touch) {
    if (!roomShown() || !dragging_ || !bossCat_) return;
    Vec2 at = touch->getLocation();
    // The result is a whole point from 328 to 656: a finger at 656.4 is cut to 656, and one at
    // 327.9 is held at 328.
    float x = at.x > kMaxX + 0.6f ? kMaxX : at.x < kMinX + 0.3f ? kMinX : float(int(at.x));
    float y = float(int(at.y));
    // With a start height of 400, a finger at 450 keeps the cat at 400 and one at 280 holds it at
    // 300.
    if (y > startHeight_) y = startHeight_;
    if (y < startHeight_ - kDropMax) y = startHeight_ - kDropMax;
    bossCat_->setPosition(x, y);
}

void Trick4A::onTouchEnded(Touch* touch) {
    if (roomShown() && dragging_) {
        // The finger is judged, not the cat, which stops 100 below its start: from 400 the finger
        // must lift below 275, although the cat went no lower than 300.
        Vec2 at = touch->getLocation();
        bool aside = at.x > kAsideRightX || at.x < kAsideLeftX ||
                     at.y < float(int(startHeight_ - kAsideDrop));
        if (aside) {
            ENGINE_LOG("クリア条件満たした");
            common::Sounds::playSE("sounds/catVoiceSe.mp3");
            if (delegate_) delegate_->TrickCatActionSelector();
        }
        movedAside_ = aside;
    }
    dragging_ = false;
}

void Trick4A::onCatKeyHole(Ref*) {
    if (!movedAside_) return;
    ENGINE_LOG("猫移動させました");
    if (lockControl_) lockControl_->setVisible(false);
    openDoor();
}

bool Trick4::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick4A, Trick4ALoader>("ccbi/trick_4_a.ccbi", "Trick4A");
    return true;
}

void Trick4::assemble(StageComm& comm) {
    Trick4* t = Trick4::create();
    if (!t || !t->a) return;
    StageAssembly::place(comm, t->a, StagePlace::AMain);
    t->a->setDelegate(&comm);
}
