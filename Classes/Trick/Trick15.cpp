/*
 * Builds stage 15: an arrow lock in room A's close-up, and a turning dial in room B's close-up
 * that holds the clue. A tap on an arrow goes through onArrowButton(), which keeps a count of
 * matched presses; the full order changes the keyhole picture and calls the room A layer, which
 * then opens its lock. The dial works from move events alone, turning its pointer and looping a
 * hum on the music channel. Nothing passes between dial and lock in code: the player carries the
 * answer across.
 */
#include "Trick/Trick15.h"

#include <cstring>

#include "CloseUpTags.h"
#include "RoomB.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "Trick/kit/CloseUp.h"
#include "Trick/kit/TouchArea.h"
#include "engine/Log.h"

using namespace engine;

// ---------------------------------------------------------------- Trick15B

ControlCallback Trick15B::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    return nullptr;
}

void Trick15B::onZoomControl(Ref*) {
    ENGINE_LOG("Zoom");
    openCloseUp(this, 2, closeup::kFirst, delegate_);
}

// ---------------------------------------------------------------- Trick15AZoom

bool Trick15AZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catKeyHole", catKeyHole_);
    return false;
}

ControlCallback Trick15AZoom::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onArrowButton", onArrowButton);
    return nullptr;
}

int Trick15AZoom::expectedTag(int progress) {
    // Left, right, up, right.
    static const int order[] = {1, 3, 2, 3};
    // The range test keeps the read inside the four entries. The -1 for other values matches none
    // of the arrow tags 1 to 4.
    return progress >= 0 && progress <= 3 ? order[progress] : -1;
}

void Trick15AZoom::onArrowButton(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // A sender that is no node has no tag to judge, so it leaves the progress as it was instead of
    // counting as a wrong press.
    if (!button) return;
    int t = button->getTag();
    ENGINE_LOG("nowTouch:%d", t);

    // Tags 1, 3, 2 take the progress from 0 to 3 here, and the last 3 falls to the next branch.
    // After 1, 3 a second 1 is wrong but leaves the progress at 1, so 3, 2, 3 then completes the
    // order.
    if (progress_ >= 0 && progress_ <= 2 && t == expectedTag(progress_)) {
        ++progress_;
    } else if (progress_ == 3 && t == expectedTag(3)) {
        ENGINE_LOG("正解");
        common::Sounds::playSE("sounds/useKeySe.mp3");
        // The atlas is loaded before the new keyhole picture is asked for by its frame name.
        StageAssembly::loadDefaultAtlas();
        if (catKeyHole_) {
            catKeyHole_->setSpriteFrame(std::string("room_c_key2.png"));
            sparkleAround(catKeyHole_);
        }
        // Reaches Trick15A, whose override calls lockOpened(); the lock itself does not touch the
        // door.
        if (delegate_) delegate_->Trick15ACatActionSelector();
        progress_ = 0;
    } else {
        // A wrong arrow starts over; a left arrow is the first of a fresh try.
        progress_ = t == expectedTag(0) ? 1 : 0;
    }
    ENGINE_LOG("ステータス:%d", progress_);
}

// ---------------------------------------------------------------- Trick15BZoom

bool Trick15BZoom::init() {
    if (!Layer::init()) return false;
    // Preloaded as music, not as an effect, because playBgm() loops it for as long as the finger
    // turns the dial.
    common::Sounds::preloadBgm(kTurnSound);
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

void Trick15BZoom::onEnter() {
    Layer::onEnter();
    // Both bands are measured once, after the layout has bound its buttons. onTouchMoved() uses
    // these stored rectangles, so a button moved later would not move its band.
    topRect_ = getTouchAreaRect(touchAreaTop_.get());
    bottomRect_ = getTouchAreaRect(touchAreaBottom_.get());
}

void Trick15BZoom::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    // Leaving the stage in the middle of a turn (the back key with a finger still on the dial)
    // must not carry the hum into the next screen.
    if (!turnSoundArmed_) {
        // A disarmed flag means this layer began a hum that has not been ended. If it is armed,
        // whatever plays on the music channel is left alone.
        if (common::Sounds::isPlayBgm()) common::Sounds::stopBgm();
        turnSoundArmed_ = true;
    }
    Layer::onExit();
}

bool Trick15BZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("arrowAnswer", arrowAnswer_);
    LAYOUT_MEMBER("touchAreaTop", touchAreaTop_);
    LAYOUT_MEMBER("touchAreaBottom", touchAreaBottom_);
    return false;
}

Rect Trick15BZoom::getTouchAreaRect(const Node* button) {
    return TouchArea::nodeRect(button);
}

void Trick15BZoom::onTouchMoved(Touch* touch) {
    if (!isVisible()) return;
    Vec2 at = touch->getLocation();
    Rect finger = TouchArea::finger(at);
    // Cut to whole degrees and written back below even when nothing turns, so a pointer laid out
    // at 12.7 stands at 12 after the first move event.
    int angle = arrowAnswer_ ? int(arrowAnswer_->getRotation()) : 0;
    ENGINE_LOG("角度 %d", angle);

    enum class Turn { None, Clockwise, Back } turn = Turn::None;
    // The top band is tested first, so a finger square touching both bands follows the top one's
    // direction. With last_.x at 200, a move to 205 turns nothing and 206 turns clockwise.
    if (finger.intersects(topRect_)) {
        if (at.x > last_.x + kFingerSlack)
            turn = Turn::Clockwise;
        else if (at.x < last_.x - kFingerSlack)
            turn = Turn::Back;
    } else if (finger.intersects(bottomRect_)) {
        if (at.x < last_.x - kFingerSlack)
            turn = Turn::Clockwise;
        else if (at.x > last_.x + kFingerSlack)
            turn = Turn::Back;
    }

    // The pointer only goes clockwise; past a full turn it starts again at 1.
    if (turn == Turn::Clockwise) angle = (angle > 360 ? 0 : angle) + 1;
    if (arrowAnswer_) arrowAnswer_->setRotation(float(angle));
    last_ = at;

    if (turn != Turn::None) {
        // The flag lets a run of turning moves start the loop once, instead of restarting it at
        // each move event.
        if (turnSoundArmed_) {
            turnSoundArmed_ = false;
            common::Sounds::playBgm(kTurnSound, true);
        }
    } else {
        if (common::Sounds::isPlayBgm()) common::Sounds::stopBgm();
        turnSoundArmed_ = true;
    }
}

void Trick15BZoom::onTouchEnded(Touch*) {
    if (!isVisible()) return;
    // Arms the hum for the next drag; without this a finger lifted in mid-turn would leave the
    // next turn silent.
    turnSoundArmed_ = true;
    common::Sounds::stopBgm();
}

// ---------------------------------------------------------------- Trick15

bool Trick15::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick15A, Trick15ALoader>("ccbi/trick_15_a.ccbi", "Trick15A");
    b = StageAssembly::readLayer<Trick15B, Trick15BLoader>("ccbi/trick_15_b.ccbi", "Trick15B");
    aZoom = StageAssembly::readLayer<Trick15AZoom, Trick15AZoomLoader>("ccbi/trick_15_a_zoom.ccbi",
                                                                       "Trick15AZoom");
    bZoom = StageAssembly::readLayer<Trick15BZoom, Trick15BZoomLoader>("ccbi/trick_15_b_zoom.ccbi",
                                                                       "Trick15BZoom");
    return true;
}

void Trick15::assemble(StageComm& comm) {
    Trick15* t = Trick15::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    // The lock gets the room A layer as its delegate instead of the room container. It keeps a
    // plain pointer, so that layer must live as long as the lock can be pressed.
    StageAssembly::placeWired(comm, t->aZoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
    // The dial tells no one: it is only a clue.
    if (t->bZoom) StageAssembly::place(comm, t->bZoom, StagePlace::BZoom, 0, closeup::kFirst);
}
