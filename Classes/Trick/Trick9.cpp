/*
 * Runs a puzzle in which an iron door is pushed right, down, right and up, one push per touch, to
 * open the exit. The close-up's move handler fixes an axis and slides the door, and the end of the
 * touch judges where the door stands and advances progress_. After the fourth push the delegate,
 * Trick9A, lets the cat react, then hides the room's door and reports the stage as cleared. A
 * separate banner layer swaps its own picture when pressed and hides while the hints are open.
 */
#include "Trick/Trick9.h"

#include <cstring>

#include "ADG.h"
#include "CloseUpTags.h"
#include "RoomA.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CloseUp.h"
#include "engine/Log.h"
#include "engine/Touch.h"

using namespace engine;

// ---------------------------------------------------------------- Trick9A

ControlCallback Trick9A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    return nullptr;
}

void Trick9A::onZoomControl(Ref*) {
    openCloseUp(this, 1, closeup::kFirst, delegate_);
}

void Trick9A::Trick9ACatActionSelector() {
    catReactsThen("trickClearSelector", [this] { trickClearSelector(); });
}

void Trick9A::trickClearSelector() {
    ENGINE_LOG("鉄の扉が消えた: 出口が開いた");
    // With its button hidden the close-up cannot be opened again from the room.
    if (zoomControl_) zoomControl_->setVisible(false);
    if (catDoor_) catDoor_->setVisible(false);
    // No keyhole step follows here: the door's disappearance itself clears the way, so the
    // container is told at once.
    if (delegate_) delegate_->TrickClearControlSelector();
    closeCloseUp();
}

// ---------------------------------------------------------------- Trick9AZoom

bool Trick9AZoom::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadSe("sounds/doorSlideSe.mp3");
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

void Trick9AZoom::onEnter() {
    Layer::onEnter();
    // The resting place serves as the centre for the vertical limits and as the spot the door
    // returns to after each touch. It must be read before any slide moves the door.
    if (ironDoor_) home_ = ironDoor_->getPosition();
}

void Trick9AZoom::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

bool Trick9AZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("ironDoor", ironDoor_);
    return false;
}

bool Trick9AZoom::onTouchBegan(Touch* touch) {
    if (isVisible()) begin_ = touch->getLocation();
    return true;
}

void Trick9AZoom::onTouchMoved(Touch* touch) {
    if (!isVisible()) return;
    Vec2 at = touch->getLocation();
    if (direction_ == None) {
        // The first clear travel of the finger picks the direction, horizontal first; the door
        // stays put on this event.
        if (at.x > begin_.x + kDecide)
            direction_ = Right;
        else if (at.x < begin_.x - kDecide)
            direction_ = Left;
        else if (at.y > begin_.y + kDecide)
            direction_ = Up;
        else if (at.y < begin_.y - kDecide)
            direction_ = Down;
    } else {
        // The finger may turn back along the same axis.
        if (direction_ == Right || direction_ == Left) {
            // Compared with the previous move event, not with the start of the touch. An unchanged
            // coordinate keeps the current direction.
            if (at.x > last_.x)
                direction_ = Right;
            else if (at.x < last_.x)
                direction_ = Left;
        } else {
            if (at.y > last_.y)
                direction_ = Up;
            else if (at.y < last_.y)
                direction_ = Down;
        }
        if (Sprite* door = ironDoor_.get()) {
            switch (direction_) {
                case Right: {
                    // The position is cut to whole points and moved one fixed step per move event,
                    // however far the finger travelled. The limit is tested before the step, so
                    // the door can pass it by less than one step.
                    float v = float(int(door->getPositionX()));
                    // The finger must also be on this side of its starting point. Dragging right
                    // and then partly back turns the direction to Left, but the door stays where
                    // it is until the finger passes begin_.x.
                    if (at.x > begin_.x && v < kLimitX) door->setPositionX(v + kStep);
                    break;
                }
                case Left: {
                    float v = float(int(door->getPositionX()));
                    if (at.x < begin_.x && v > -kLimitX) door->setPositionX(v - kStep);
                    break;
                }
                case Up: {
                    float v = float(int(door->getPositionY()));
                    // Vertical limits are measured from home_.y, whereas the horizontal ones
                    // compare the raw x with plus and minus kLimitX.
                    if (at.y > begin_.y && v < home_.y + kLimitY) door->setPositionY(v + kStep);
                    break;
                }
                case Down: {
                    float v = float(int(door->getPositionY()));
                    if (at.y < begin_.y && v > home_.y - kLimitY) door->setPositionY(v - kStep);
                    break;
                }
                default:
                    break;
            }
        }
        // One sound per touch, on the first move event after the direction was picked.
        // onTouchEnded arms it again.
        if (soundReady_ && direction_ != None) {
            soundReady_ = false;
            common::Sounds::playSE("sounds/doorSlideSe.mp3");
        }
    }
    // Also stored on the event that picks the direction, so the next event has a point to compare
    // with.
    last_ = at;
}

// The last direction only selects the axis; the side comes from where the door stands. A door left
// far to the right still counts as Right when the finger was last moving left, and a door short of
// the threshold counts as None.
int Trick9AZoom::judgePush(Vec2 p) const {
    switch (direction_) {
        case Right:
        case Left:
            if (p.x > kPushX) return Right;
            if (p.x < -kPushX) return Left;
            return None;
        case Up:
        case Down:
            if (p.y < home_.y - kPushY) return Down;
            if (p.y > home_.y + kPushY) return Up;
            return None;
        default:
            return None;
    }
}

void Trick9AZoom::onTouchEnded(Touch*) {
    soundReady_ = true;
    if (isVisible() && ironDoor_) {
        int push = judgePush(ironDoor_->getPosition());
        // progress_ is the number of correct pushes so far: Right, Down and Right take it from 0
        // to 3, and Up then solves it.
        if ((progress_ == 0 && push == Right) || (progress_ == 1 && push == Down) ||
            (progress_ == 2 && push == Right)) {
            ++progress_;
        } else if (progress_ == 3 && push == Up) {
            ENGINE_LOG("鉄の扉: 右 下 右 上 で解除");
            if (delegate_) delegate_->Trick9ACatActionSelector();
            ironDoor_->setVisible(false);
            progress_ = 0;
        } else {
            // A wrong push may itself be the start of a new attempt: Right followed by Right
            // leaves progress_ at 1, not 0. A tap or a push that is too short is judged None and
            // drops it to 0.
            progress_ = push == Right ? 1 : 0;
        }
    }
    // Also when the close-up was closed under the finger: the next touch starts afresh and the
    // door is home when the close-up opens again.
    direction_ = None;
    // Must come after judgePush, which reads the position the finger left the door in.
    if (ironDoor_) ironDoor_->setPosition(home_);
}

// ---------------------------------------------------------------- Trick9Banner

bool Trick9Banner::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("imitatedBanner", banner_);
    return false;
}

MenuCallback Trick9Banner::onResolveMenuSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onImitatedBanner", onImitatedBanner);
    return nullptr;
}

void Trick9Banner::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void Trick9Banner::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

// Polls the hint container each frame, so the banner reappears by itself when the hints close. If
// the container, room A or the hints node is absent, the banner stays visible.
void Trick9Banner::update(float) {
    const StageComm* comm = roomContainer();
    const RoomA* a = comm ? comm->getRoomA() : nullptr;
    const Node* hints = a ? a->getHintContainer() : nullptr;
    setVisible(!(hints && hints->isVisible()));
}

void Trick9Banner::onImitatedBanner(Ref* sender) {
    auto* item = dynamic_cast<MenuItem*>(sender);
    if (!item) return;
    common::Sounds::playSE("sounds/ItemGetSe.mp3");
    const char* picture = kOtherPicture;
    // The tag records which picture comes next: 1 brings kPicture and sets 0, any other value
    // brings kOtherPicture and sets 1, so presses alternate.
    if (item->getTag() == 1) {
        picture = kPicture;
        item->setTag(0);
    } else {
        item->setTag(1);
    }
    Sprite* normal = Sprite::create(picture);
    Sprite* selected = Sprite::create(picture);
    if (!normal || !selected) {
        ENGINE_WARN("Trick9Banner: no picture %s", picture);
        return;
    }
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
}

// ---------------------------------------------------------------- Trick9

bool Trick9::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick9A, Trick9ALoader>("ccbi/trick_9_a.ccbi", "Trick9A");
    zoom = StageAssembly::readLayer<Trick9AZoom, Trick9AZoomLoader>("ccbi/trick_9_a_zoom.ccbi",
                                                                    "Trick9AZoom");
    return true;
}

void Trick9::assemble(StageComm& comm) {
    // The imitation banner stands in for the real one while this stage is played; the stage
    // scene shows the real one again on every way out.
    ext::ADG::hideBanner();
    Trick9* t = Trick9::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    // The banner goes into the container itself rather than a room's view, and it needs no
    // delegate because it finds the room container on its own.
    if (Trick9Banner* banner = StageAssembly::readLayer<Trick9Banner, Trick9BannerLoader>(
            "ccbi/trick_9_bar.ccbi", "Trick9Banner"))
        StageAssembly::place(comm, banner, StagePlace::Container);
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
}
