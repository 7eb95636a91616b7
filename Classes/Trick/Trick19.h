#pragma once
// Stage 19: a roller shutter is down in front of the cat door, and a cat sits on its box hugging
// a bomb, so the shutter will not budge. The bomb's fuse hangs from the ceiling in room A: drag
// it down within reach, fetch the match from room B, select it and light the fuse's tip. The
// fuse burns, the bomb goes off (the room container flashes the screen white), the singed cat
// tumbles to the floor, and the up and down buttons now move the shutter. Lifting the finger
// with the shutter all the way up makes the cat react and opens the way out; lifting it lower
// closes the way out again.
//
//   Trick19    container class: reads the two layers below, never shown
//   Trick19A   room A: shutter, its buttons, the fuse and the cats ("ccbi/trick_19_a.ccbi")
//   Trick19B   room B: the match ("ccbi/trick_19_b.ccbi")
//
// Touch tests use a node's rectangle (position read as its centre, content size cut to whole
// points) against a 7 x 7 point square whose lower-left corner is the touch location.
//
// Layout contract of room A: the up and down buttons are disabled control buttons, drawn but
// never claiming a touch (the layer reads them as touch areas); the layer is 1136 points tall
// on every screen, so that the fuse always comes down far enough to be lit.
#include <string>

#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/TouchArea.h"
#include "engine/ControlButton.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

class Trick19A : public PuzzleLayer, public engine::AnimationDelegate {
  public:
    static constexpr float kShutterRise = 120;         // the shutter's travel above its base
    static constexpr float kShutterStep = 4;           // points per frame while a button is held
    static constexpr float kRopeStep = 10;             // points per qualifying move event
    static constexpr float kRopeDeadZone = 5;          // finger travel (y) that a move must exceed
    static constexpr float kRopeTopBelowTop = 157;     // rope top: content height - this
    static constexpr float kRopeLowestBelowTop = 630;  // lowest rope: content height - this
    static constexpr float kIgnitionMaxY = 630;        // the tip can be lit with the rope this low
    static constexpr float kTouchSquare = float(TouchArea::kFingerSize);
    static constexpr float kPressedScale = 0.9f;  // a held shutter button, drawn pressed
    static constexpr const char* kExplosionTimeline = "explosionAnime";
    static constexpr const char* kSlideSound = "sounds/doorSlideSe.mp3";

    static Trick19A* create() { return engine::make<Trick19A>(); }
    std::string className() const override { return "Trick19A"; }

    /// Keeps the file's timelines (a counted reference; a previous manager is given up) and
    /// becomes their delegate.
    void setAnimationManager(engine::AnimationManager* manager);
    engine::AnimationManager* getAnimationManager() const { return animations_.get(); }

    /// The fuse's tip was tapped: with the match selected and the rope low enough, the fuse is
    /// lit (once). Anything else does nothing.
    void onRopeIgnition(engine::Ref* sender);
    /// One frame of a held shutter button (dt ignored: fixed steps per frame).
    void shutterUpdate(float dt);
    /// A node's rectangle for touch tests: position as the centre, content size cut to whole
    /// points, halves rounded toward zero; scale is not considered.
    static engine::Rect getSpriteRect(const engine::Node* node);
    /// The 7 x 7 touch square with its lower-left corner at `at`.
    static engine::Rect touchSquare(engine::Vec2 at);

    // AnimationDelegate
    void completedAnimationSequenceNamed(const char* name) override;

    engine::Sprite* getShutter() const { return shutter_.get(); }
    engine::Sprite* getBombCat() const { return bombCat_.get(); }
    engine::Sprite* getFireCat() const { return fireCat_.get(); }
    engine::Sprite* getRope() const { return rope_.get(); }
    engine::ControlButton* getUpButton() const { return upBtn_.get(); }
    engine::ControlButton* getDownButton() const { return downBtn_.get(); }
    bool isIgnited() const { return ignited_; }
    bool isExploded() const { return exploded_; }
    float getRopeTop() const { return ropeTop_; }
    float getRopeLowest() const { return getContentSize().height - kRopeLowestBelowTop; }
    float getShutterBase() const { return shutterBase_; }
    int getShutterDirection() const { return direction_; }
    engine::Vec2 getLastTouchPoint() const { return lastTouch_; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    /// The bomb has gone off: flash, the singed cat in place of the bomb cat, buttons live.
    void explode();

    engine::RefPtr<engine::Sprite> shutter_, bombCat_, fireCat_, rope_;
    engine::RefPtr<engine::ControlButton> upBtn_, downBtn_;
    bool ignited_ = false;
    bool exploded_ = false;
    engine::Vec2 lastTouch_{0, 0};
    float ropeTop_ = 0;
    float shutterBase_ = 0;
    int direction_ = 0;  // +1 up, -1 down, 0 none
    bool shutterSoundArmed_ = true;
    bool ropeSoundArmed_ = true;
    engine::RefPtr<engine::AnimationManager> animations_;
};

/// Room B of stage 19: the match lies there until it is picked up.
class Trick19B : public PuzzleLayer {
  public:
    static Trick19B* create() { return engine::make<Trick19B>(); }
    std::string className() const override { return "Trick19B"; }

    /// Gives the item named by the sender's tag (the match) while its picture shows; later
    /// taps only log.
    void onItem(engine::Ref* sender);

    engine::Sprite* getItemMatch() const { return itemMatch_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> itemMatch_;
};

/// Container class: reads room A's layer (handing it the file's timelines), then room B's, and
/// keeps their roots (without owning them) until the room container has placed them.
class Trick19 : public engine::Layer {
  public:
    static Trick19* create() { return engine::make<Trick19>(); }
    bool init() override;
    /// The assembly row of stage 19: A in room A's main view, B in room B's, both wired to the
    /// room container; and the white flash layer with its burst on the room container.
    static void assemble(StageComm& comm);
    /// Builds the hidden white flash (white, alpha 230, the container's size, scaling about its
    /// centre) with the burst "a_boom.png" at its centre at scale 0.2, adds it to the container
    /// and hands it over for the explosion.
    static void addWhiteOutLayer(StageComm& comm);

    Trick19A* a = nullptr;
    Trick19B* b = nullptr;
};

class Trick19ALoader : public engine::LayerLoader<Trick19A> {};
class Trick19BLoader : public engine::LayerLoader<Trick19B> {};
