/*
 * Runs a two-part puzzle in room A, fed by a match from room B. Dragging lowers a rope step by
 * step; once it is low enough, onRopeIgnition with the match selected starts the explosion
 * timeline, and its end calls explode. That sets exploded_, which lets onTouchBegan accept the up
 * and down buttons; while one is held, a timer moves the shutter, and onTouchEnded tells the room
 * container whether the way out is clear. ignited_ and exploded_ are not reset here, so the parts
 * run in that order.
 */
#include "Trick/Trick19.h"

#include <cstring>

#include "GameSetting.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/ItemPickup.h"
#include "Trick/kit/TouchArea.h"
#include "engine/Log.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
constexpr const char* kShutterTimer = "shutterUpdate";
}

// ---------------------------------------------------------------- Trick19A

bool Trick19A::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadSe(kSlideSound);
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

void Trick19A::onEnter() {
    Layer::onEnter();
    if (rope_) {
        // The start height comes from the layer's height, not from the layout, and becomes the
        // upper limit for dragging in onTouchMoved.
        rope_->setPositionY(getContentSize().height - kRopeTopBelowTop);
        ropeTop_ = rope_->getPositionY();
        ENGINE_LOG("ロープのY座標だよ%f", ropeTop_);
    }
    // The height in the layout counts as fully closed; the shutter's limits and the test for an
    // open door are measured from it.
    if (shutter_) shutterBase_ = shutter_->getPositionY();
}

void Trick19A::onExit() {
    Layer::onExit();
    TouchDispatcher::instance().removeHandler(this);
    // A button may still be held when the layer leaves, with the shutter timer running.
    unschedule(kShutterTimer);
}

void Trick19A::setAnimationManager(AnimationManager* manager) {
    // The old manager is released from this layer only if it still reports here, so a delegate set
    // by someone else is kept.
    if (animations_ && animations_->getDelegate() == this) animations_->setDelegate(nullptr);
    animations_ = manager;
    if (animations_) animations_->setDelegate(this);
}

bool Trick19A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catShutter", shutter_);
    LAYOUT_MEMBER("bomCat", bombCat_);
    LAYOUT_MEMBER("fireCat", fireCat_);
    LAYOUT_MEMBER("rope", rope_);
    LAYOUT_MEMBER("upBtn", upBtn_);
    LAYOUT_MEMBER("downBtn", downBtn_);
    return false;
}

ControlCallback Trick19A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onRopeIgnition", onRopeIgnition);
    return nullptr;
}

Rect Trick19A::getSpriteRect(const Node* node) {
    return TouchArea::nodeRect(node);
}

Rect Trick19A::touchSquare(Vec2 at) {
    return TouchArea::finger(at);
}

bool Trick19A::onTouchBegan(Touch* touch) {
    // The touch is claimed even before the explosion, because dragging the rope and rearming the
    // sounds depend on the later touch events.
    if (!roomShown() || !exploded_) return true;
    Rect finger = touchSquare(touch->getLocation());
    if (upBtn_ && getSpriteRect(upBtn_.get()).intersects(finger)) {
        direction_ = +1;
        ENGINE_LOG("upBtn!!!");
    } else if (downBtn_ && getSpriteRect(downBtn_.get()).intersects(finger)) {
        direction_ = -1;
        ENGINE_LOG("downBtn!!!");
    }
    if (direction_ != 0) {
        // The timer moves the shutter, not the touch events, so it goes on while the finger rests
        // still.
        schedule([this](float dt) { shutterUpdate(dt); }, kShutterTimer);
        // The buttons never take the touch themselves, so show the press here.
        if (ControlButton* held = direction_ > 0 ? upBtn_.get() : downBtn_.get())
            held->setScale(kPressedScale);
    }
    return true;
}

void Trick19A::shutterUpdate(float) {
    if (!shutter_) return;
    float y = shutter_->getPositionY() + float(direction_) * kShutterStep;
    if (y < shutterBase_) {
        // The limits store the exact end heights. The upper one is the same sum that onTouchEnded
        // compares with, so a fully raised shutter passes its test.
        y = shutterBase_;
    } else if (y > shutterBase_ + kShutterRise) {
        y = shutterBase_ + kShutterRise;
    } else if (shutterSoundArmed_) {
        // One sound per press: the flag is set again when the finger lifts. A press against a
        // limit stays silent.
        shutterSoundArmed_ = false;
        common::Sounds::playSE(kSlideSound);
    }
    shutter_->setPositionY(y);
}

void Trick19A::onTouchMoved(Touch* touch) {
    if (!roomShown() || ignited_ || !rope_) return;
    Vec2 at = touch->getLocation();
    float y0 = rope_->getPositionY();
    int step = 0;
    if (getSpriteRect(rope_.get()).intersects(touchSquare(at))) {
        // Only the direction since the last touch point counts, and the dead zone keeps a
        // trembling finger from moving the rope.
        if (at.y > lastTouch_.y + kRopeDeadZone)
            step = +1;
        else if (at.y < lastTouch_.y - kRopeDeadZone)
            step = -1;
    }
    // The step is fixed for each move event: a finger that went just past the dead zone and one
    // that went far past it both move the rope by kRopeStep.
    float y = y0 + kRopeStep * float(step);
    bool clamped = false;
    if (y >= ropeTop_) {
        y = ropeTop_;
        clamped = true;
    }
    if (y <= getRopeLowest()) {
        y = getRopeLowest();
        clamped = true;
    }
    rope_->setPositionY(y);
    lastTouch_ = at;
    if (ropeSoundArmed_ && !clamped) {
        ropeSoundArmed_ = false;
        common::Sounds::playSE(kSlideSound);
    }
}

void Trick19A::onTouchEnded(Touch*) {
    // Rearmed before the early return, since a rope drag ends with direction_ at 0 and would
    // otherwise leave its sound off.
    shutterSoundArmed_ = true;
    ropeSoundArmed_ = true;
    if (!roomShown() || direction_ == 0) return;
    unschedule(kShutterTimer);
    direction_ = 0;
    if (upBtn_) upBtn_->setScale(1);
    if (downBtn_) downBtn_->setScale(1);
    if (!shutter_) return;
    // Judged on release only: raising the shutter fully clears the way, and letting go anywhere
    // lower, even after that, reports it as not clear.
    if (shutter_->getPositionY() >= shutterBase_ + kShutterRise) {
        if (delegate_) {
            delegate_->TrickCatActionSelector();
            delegate_->TrickClearControlSelector();
        }
    } else if (delegate_) {
        delegate_->TrickNotClearControlSelector();
    }
}

void Trick19A::onRopeIgnition(Ref*) {
    ENGINE_LOG("Trick19A::onRopeIgnition");
    ENGINE_LOG("yPos:%f", rope_ ? rope_->getPositionY() : 0.0f);
    if (ignited_ || !rope_) return;
    // Lower on the screen means a smaller y, so the rope has to be pulled down to this height or
    // below.
    if (rope_->getPositionY() > kIgnitionMaxY) return;
    if (selectedItem() != GameSetting::ITEM_MATCH) return;
    // Set before the timeline starts: from here the rope cannot be dragged and a second tap cannot
    // light it again.
    ignited_ = true;
    if (animations_ && animations_->runAnimationsForSequenceNamed(kExplosionTimeline)) return;
    // Without its timeline the fuse would burn forever; go off at once instead.
    ENGINE_WARN("Trick19A: no timeline \"%s\"; the bomb goes off at once", kExplosionTimeline);
    explode();
}

void Trick19A::completedAnimationSequenceNamed(const char* name) {
    // Other timelines of the layout may end too; only the explosion's end sets off the bomb.
    if (!name || std::strcmp(name, kExplosionTimeline) != 0) return;
    explode();
}

void Trick19A::explode() {
    common::Sounds::stopBgm();
    if (delegate_) delegate_->TrickStage19WhiteOutAnimeSelector();
    if (fireCat_) fireCat_->setVisible(true);
    if (bombCat_) bombCat_->setVisible(false);
    // From now on onTouchBegan reacts to the shutter buttons.
    exploded_ = true;
}

// ---------------------------------------------------------------- Trick19B

bool Trick19B::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("itemMatch", itemMatch_);
    return false;
}

ControlCallback Trick19B::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onItem", onItem);
    return nullptr;
}

void Trick19B::onItem(Ref* sender) {
    static constexpr PickUpLines kPickUp{nullptr, false, "アイテム取得済み"};
    pickUpItem(sender, itemMatch_.get(), delegate_, kPickUp);
}

// ---------------------------------------------------------------- Trick19

bool Trick19::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick19A, Trick19ALoader>("ccbi/trick_19_a.ccbi", "Trick19A");
    // This also makes the layer the manager's delegate, which is how the end of the explosion
    // timeline reaches it.
    if (a) a->setAnimationManager(AnimationManager::of(a));
    b = StageAssembly::readLayer<Trick19B, Trick19BLoader>("ccbi/trick_19_b.ccbi", "Trick19B");
    return true;
}

void Trick19::assemble(StageComm& comm) {
    Trick19* t = Trick19::create();
    if (t && t->a) {
        StageAssembly::place(comm, t->a, StagePlace::AMain);
        t->a->setDelegate(&comm);
    }
    if (t && t->b) {
        StageAssembly::place(comm, t->b, StagePlace::BMain);
        t->b->setDelegate(&comm);
    }
    // Added whether or not the layouts could be read, as it needs only the room container.
    addWhiteOutLayer(comm);
}

void Trick19::addWhiteOutLayer(StageComm& comm) {
    Size size = comm.getContentSize();
    ColorLayer* white = ColorLayer::create(Color4B{255, 255, 255, 230}, size.width, size.height);
    if (!white) return;
    // Grows about the middle of the screen, where the burst is.
    white->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Stays hidden until the burst, which explode announces through the delegate.
    white->setVisible(false);
    // The atlas has to be loaded before the frame is looked up by name; if the frame is still not
    // found, the white layer is used without the burst picture.
    StageAssembly::loadDefaultAtlas();
    if (Sprite* boom = Sprite::createWithSpriteFrameName("a_boom.png")) {
        boom->setPosition(size.width / 2, size.height / 2);
        boom->setScale(0.2f);
        white->addChild(boom);
    }
    comm.addChild(white);
    comm.setWhiteOutLayer(white);
}
