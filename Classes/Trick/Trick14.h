#pragma once
// Stage 14: in room A a big beach ball sits in front of the cat door and rolls along the floor
// when the phone is tipped (3 points a frame); behind it the door is stuck for good. The way out
// is in room B: drag the window open with a finger and the cat flap opens; slide it shut again
// and the flap closes.
//
//   Trick14    container class: reads the two layers below, never shown
//   Trick14A   room A: the stuck door, its keyhole and the ball ("ccbi/trick_14_a.ccbi")
//   Trick14B   room B: the sliding window and the bowl ("ccbi/trick_14_b.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/TiltInput.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class StageComm;

/// Room A of stage 14. Nothing here reads where the ball is; its keyhole never opens.
class Trick14A : public PuzzleLayer {
  public:
    static constexpr float kStep = 3;
    static constexpr float kMinX = 75;
    static constexpr float kMaxX = 777;

    static Trick14A* create() { return engine::make<Trick14A>(); }
    std::string className() const override { return "Trick14A"; }

    /// The door is stuck: always the lock sound.
    void onCatKeyHole(engine::Ref* sender);
    /// Every frame, whichever room is shown: rolls the ball one step with the tilt.
    void countTimer(float dt);

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return keyhole_.get(); }
    engine::Sprite* getBigBall() const { return bigBall_.get(); }
    const TiltInput& tilt() const { return tilt_; }

    bool init() override;
    void onEnter() override;
    void didAccelerate(const engine::Acceleration& a) override { tilt_.store(a); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> catDoor_, keyhole_, bigBall_;
    TiltInput tilt_;
};

/// Room B of stage 14: the window slides 6 points per finger move. Open (x past 670) shows room
/// B's way out; pushed back below 650 it hides it again. The open window goes into the wall on
/// the right: the layout's "pocket" (the casing in front of it) is drawn over the sash.
class Trick14B : public PuzzleLayer {
  public:
    static constexpr float kSlideStep = 6;
    static constexpr float kFingerSlack = 2;  // finger moves of this much or less are ignored
    static constexpr float kOpenX = 670;
    static constexpr float kClosedX = 650;
    static constexpr float kLeftSlack = 5;  // how far left of home the window may go
    static constexpr int kTouchSquare = 7;

    static Trick14B* create() { return engine::make<Trick14B>(); }
    std::string className() const override { return "Trick14B"; }

    /// The window's rectangle for the touch test: its position taken as the centre, its content
    /// size cut to whole points (scale and anchor are not considered).
    engine::Rect getWindowRect() const;

    engine::Sprite* getWindow() const { return window_.get(); }
    engine::Sprite* getBowl() const { return bowl_.get(); }
    engine::Sprite* getPocket() const { return pocket_.get(); }
    engine::Vec2 getHomePosition() const { return home_; }
    engine::Vec2 getLastTouchPoint() const { return last_; }
    bool isSlideSoundArmed() const { return slideSoundArmed_; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> window_, bowl_, pocket_;
    engine::Vec2 last_{0, 0};
    engine::Vec2 home_{0, 0};
    bool slideSoundArmed_ = true;
};

/// Container class: reads "ccbi/trick_14_a.ccbi" and "ccbi/trick_14_b.ccbi", in that order.
class Trick14 : public engine::Layer {
  public:
    static Trick14* create() { return engine::make<Trick14>(); }
    bool init() override;
    /// The assembly row of stage 14: A in room A's main view (no delegate), B in room B's,
    /// wired to the room container; room B's own window and bowl are hidden.
    static void assemble(StageComm& comm);

    Trick14A* a = nullptr;
    Trick14B* b = nullptr;
};

class Trick14ALoader : public engine::LayerLoader<Trick14A> {};
class Trick14BLoader : public engine::LayerLoader<Trick14B> {};
