/*
 * A drag on the bolt's handle is turned into one decision when the finger lifts, and an opened
 * bolt is reported to the room A layer. That layer starts the cat's reaction and hands over the
 * clearing step to run after it, which swaps the door picture, tells the room container and closes
 * the close-up. Assembly sets up this chain: the container is the delegate of both room layers,
 * while the close-up reports to the room A layer instead.
 */
#include "Trick/Trick2.h"

#include <cstring>

#include "CloseUpTags.h"
#include "RoomA.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CloseUp.h"
#include "Trick/kit/ItemPickup.h"
#include "engine/Log.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
// The node's rectangle with its position read as its centre and its size cut to whole points.
Rect centredRect(const Node* n) {
    // The halves come from integer division, so an odd size puts the extra point on the right or
    // top: a width of 101 at x 300 spans 250 to 351.
    int w = int(n->getContentSize().width);
    int h = int(n->getContentSize().height);
    Vec2 p = n->getPosition();
    return Rect(p.x - float(w / 2), p.y - float(h / 2), float(w), float(h));
}
}  // namespace

// ---------------------------------------------------------------- Trick2A

bool Trick2A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoorSlide", catDoorSlide_);
    LAYOUT_MEMBER("catDoorControl", catDoorControl_);
    return CatDoorLayer::onAssignMember(target, memberName, node);
}

ControlCallback Trick2A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

void Trick2A::onCatKeyHole(Ref*) {
    openCloseUp(this, 1, closeup::kFirst, delegate_);
}

void Trick2A::Trick2ACatActionSelector() {
    catReactsThen("trick2ClearSelector", [this] { trick2ClearSelector(); });
}

void Trick2A::trick2ClearSelector() {
    if (catDoorSlide_) catDoorSlide_->setVisible(false);
    // The atlas is loaded first because the open door's picture is then asked for by its frame
    // name.
    StageAssembly::loadDefaultAtlas();
    if (catDoor_) catDoor_->setSpriteFrame(std::string("room_a_catdoor2.png"));
    if (delegate_) delegate_->TrickClearControlSelector();
    closeCloseUp();
}

// ---------------------------------------------------------------- Trick2B

bool Trick2B::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("key", key_);
    return false;
}

ControlCallback Trick2B::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onKey", onKey);
    return nullptr;
}

void Trick2B::onKey(Ref* sender) {
    if (!pickUpItem(sender, key_, delegate_)) return;
}

// ---------------------------------------------------------------- Trick2AZoom

bool Trick2AZoom::init() {
    if (!Layer::init()) return false;
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

void Trick2AZoom::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

bool Trick2AZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("arrow", arrow_);
    LAYOUT_MEMBER("openBar", openBar_);
    return false;
}

bool Trick2AZoom::onTouchBegan(Touch* touch) {
    if (isVisible() && arrow_ && centredRect(arrow_.get()).contains(touch->getLocation()))
        dragging_ = true;
    // The touch is accepted even when it misses the handle or the layer is hidden; the later
    // handlers rely on dragging_ to tell a real drag from any other touch.
    return true;
}

void Trick2AZoom::onTouchMoved(Touch* touch) {
    if (!isVisible() || !dragging_ || !arrow_) return;
    float x = touch->getLocation().x;
    // The handle stays on whole points within its track: a finger at 300.7 puts it at 300, one at
    // 500 leaves it at 444.
    if (x > kMaxX)
        x = kMaxX;
    else if (x < kRestX)
        x = kRestX;
    else
        x = float(int(x));
    arrow_->setPositionX(x);
}

void Trick2AZoom::onTouchEnded(Touch* touch) {
    if (isVisible() && dragging_) {
        // The finger's position decides, not the handle's, and the limit is exclusive: lifting at
        // exactly 430 sends the handle back, 430.5 opens the bolt.
        if (touch->getLocation().x > kOpenX) {
            ENGINE_LOG("正解");
            common::Sounds::playSE("sounds/useKeySe.mp3");
            if (openBar_) openBar_->setVisible(true);
            if (delegate_) delegate_->Trick2ACatActionSelector();
        } else if (arrow_) {
            arrow_->setPositionX(kRestX);
        }
    }
    // Cleared outside the visibility test, so a drag cut short by hiding the layer does not carry
    // over to the next touch.
    dragging_ = false;
}

// ---------------------------------------------------------------- Trick2

bool Trick2::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick2A, Trick2ALoader>("ccbi/trick_2_a.ccbi", "Trick2A");
    b = StageAssembly::readLayer<Trick2B, Trick2BLoader>("ccbi/trick_2_b.ccbi", "Trick2B");
    zoom = StageAssembly::readLayer<Trick2AZoom, Trick2AZoomLoader>("ccbi/trick_2_a_z.ccbi",
                                                                    "Trick2AZoom");
    return true;
}

void Trick2::assemble(StageComm& comm) {
    Trick2* t = Trick2::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, 0, 66, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, 0, 55, &comm);
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
}
