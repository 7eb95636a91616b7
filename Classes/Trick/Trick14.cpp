/*
 * Builds stage 14 from two layers read from ccbi layouts, one for room A and one for room B. In A
 * a frame tick turns the stored tilt into steps of the ball, and a tap on the keyhole only plays a
 * sound. In B finger moves slide a window, and its x position decides when the delegate hears that
 * the way out is open or shut. assemble() puts both layers into their rooms and hides room B's own
 * window and bowl. The layers share no state, so either can change without the other.
 */
#include "Trick/Trick14.h"

#include <cstring>

#include "RoomB.h"
#include "RoomH.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "engine/Log.h"

using namespace engine;

// ---------------------------------------------------------------- Trick14A

bool Trick14A::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadSe("sounds/lockSe.mp3");
    schedule([this](float dt) { countTimer(dt); }, "countTimer", 0);
    return true;
}

void Trick14A::onEnter() {
    Layer::onEnter();
    TiltInput::start(*this);
}

bool Trick14A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catDoorKeyhole", keyhole_);
    LAYOUT_MEMBER("bigBall", bigBall_);
    return false;
}

MenuCallback Trick14A::onResolveMenuSelector(Ref*, const char* name) {
    ENGINE_LOG("Trick14A: no menu selector %s", name);
    return nullptr;
}

ControlCallback Trick14A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

void Trick14A::countTimer(float) {
    // The ball rolls whichever room is shown.
    int dir = tilt_.direction();
    // Direction 0 leaves the ball where it is, and so does a layout that bound no ball.
    if (dir == 0 || !bigBall_) return;
    // The step is added first and cut to the range afterwards: at 776 a tilt to the right gives
    // 779, which becomes 777, and the next step left gives 774.
    float x = bigBall_->getPositionX() + kStep * float(dir);
    if (x > kMaxX) x = kMaxX;
    if (x < kMinX) x = kMinX;
    bigBall_->setPositionX(x);
}

void Trick14A::onCatKeyHole(Ref*) {
    common::Sounds::playSE("sounds/lockSe.mp3");
}

// ---------------------------------------------------------------- Trick14B

bool Trick14B::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadSe("sounds/doorSlideSe.mp3");
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

void Trick14B::onEnter() {
    Layer::onEnter();
    // The layout's position has to be stored before any drag moves the window, since
    // onTouchMoved() measures the left limit from it.
    if (window_) home_ = window_->getPosition();
}

void Trick14B::onExit() {
    // Ends the registration made in init(), so that touches stop reaching this layer once it has
    // left.
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

bool Trick14B::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("window", window_);
    LAYOUT_MEMBER("bowl", bowl_);
    LAYOUT_MEMBER("pocket", pocket_);
    return false;
}

MenuCallback Trick14B::onResolveMenuSelector(Ref*, const char* name) {
    ENGINE_LOG("Trick14B: no menu selector %s", name);
    return nullptr;
}

ControlCallback Trick14B::onResolveControlSelector(Ref*, const char* name) {
    ENGINE_LOG("Trick14B: no control selector %s", name);
    return nullptr;
}

Rect Trick14B::getWindowRect() const {
    if (!window_) return Rect();
    Size s = window_->getContentSize();
    // Whole-number halves: a width of 101 at x 600 gives a left edge of 550 and a right edge of
    // 651, one point more on the right.
    int w = int(s.width), h = int(s.height);
    Vec2 p = window_->getPosition();
    return Rect(p.x - float(w / 2), p.y - float(h / 2), float(w), float(h));
}

void Trick14B::onTouchMoved(Touch* touch) {
    if (!window_) return;
    const StageComm* comm = roomContainer();
    const RoomH* poster = comm ? comm->getRoomH() : nullptr;
    if (!roomShown() || (poster && poster->isVisible())) return;

    Vec2 at = touch->getLocation();
    // The touch point is the corner of this square, not its centre, so it reaches 7 points towards
    // larger x and y.
    Rect finger(at.x, at.y, float(kTouchSquare), float(kTouchSquare));
    float wx = window_->getPositionX();
    bool stepped = false;
    float newX = 0;
    if (finger.intersects(getWindowRect())) {
        // Only the direction counts, not the distance: with last_.x at 300, a move to 302 does
        // nothing, while 303 and 340 both give one step of 6.
        if (at.x > last_.x + kFingerSlack) {
            newX = wx + kSlideStep;
            stepped = true;
        } else if (at.x < last_.x - kFingerSlack) {
            newX = wx - kSlideStep;
            stepped = true;
        }
        // Plays once a drag, at the first move that touches the window, even if that move is too
        // short for a step. onTouchEnded() arms it again.
        if (slideSoundArmed_) {
            slideSoundArmed_ = false;
            common::Sounds::playSE("sounds/doorSlideSe.mp3");
        }
    }

    // The open test looks at where the window stood before this move.
    if (wx > kOpenX) {
        // A step from 666 to 672 reports nothing yet; the next move event finds 672, reports the
        // clear and puts the window back at 670, dropping its own step.
        ENGINE_LOG("正解！");
        if (delegate_) delegate_->TrickClearBControlSelector();
        if (delegate_) delegate_->TrickCatActionSelector();
        window_->setPositionX(kOpenX);
    } else {
        // Between 650 and 670 nothing is reported, so small moves there do not flip the flap.
        // Going back from 670 the window stands at 664, 658, 652 and 646, and the move event that
        // finds 646 reports the closing, as does each later one that finds it below 650.
        if (wx < kClosedX && delegate_) delegate_->TrickNotClearBControlSelector();
        if (stepped) window_->setPositionX(newX);
    }
    // Runs after both branches, on the position just set: with home at 400 the window stops at
    // 395.
    if (window_->getPositionX() < home_.x - kLeftSlack) window_->setPositionX(home_.x - kLeftSlack);
    last_ = at;
}

void Trick14B::onTouchEnded(Touch*) {
    if (isVisible()) slideSoundArmed_ = true;
}

void Trick14B::onTouchCancelled(Touch* touch) {
    // A cancelled drag (a call coming in, say) ends the drag as well; otherwise the slide sound
    // would stay silent for the rest of the stage.
    onTouchEnded(touch);
}

// ---------------------------------------------------------------- Trick14

bool Trick14::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick14A, Trick14ALoader>("ccbi/trick_14_a.ccbi", "Trick14A");
    b = StageAssembly::readLayer<Trick14B, Trick14BLoader>("ccbi/trick_14_b.ccbi", "Trick14B");
    return true;
}

void Trick14::assemble(StageComm& comm) {
    Trick14* t = Trick14::create();
    if (!t) return;
    // Room A's layer reports nothing, so it gets no delegate.
    if (t->a) StageAssembly::place(comm, t->a, StagePlace::AMain);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    // The stage brings its own window and bowl.
    if (RoomB* roomB = comm.getRoomB()) {
        if (roomB->getWindow()) roomB->getWindow()->setVisible(false);
        if (roomB->getBowl()) roomB->getBowl()->setVisible(false);
    }
}
