#pragma once
// Stage 5: a big ball of yarn blocks the cat door in room A. Tilt the phone and it rolls 3 points
// a frame while the tilt is past the dead zone; once it is far enough to a side the door button
// opens the door. Rolling it back to the middle locks the button again.
//
//   Trick5    container class: reads the room-A layer, never shown
//   Trick5A   room A: the door, its button and the ball ("ccbi/trick_5_a.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/TiltInput.h"
#include "engine/ControlButton.h"
#include "engine/Input.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

class Trick5A : public PuzzleLayer {
  public:
    static constexpr float kDeadZone = TiltInput::kDeadZone;
    static constexpr float kStep = 3;
    static constexpr float kMinX = 75;
    static constexpr float kMaxX = 777;
    // The ball is aside (the door free) left of kAsideLeftX or right of kAsideRightX.
    static constexpr float kAsideLeftX = 200;
    static constexpr float kAsideRightX = 750;

    static Trick5A* create() { return engine::make<Trick5A>(); }
    std::string className() const override { return "Trick5A"; }

    /// Opens the door while the ball is aside; otherwise does nothing.
    void onCatKeyHole(engine::Ref* sender);
    /// Every frame: rolls the ball one step with the tilt (only while room A is shown).
    void countTimer(float dt);

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return keyhole_.get(); }
    engine::ControlButton* getLockControl() const { return lockControl_.get(); }
    engine::Sprite* getBigBall() const { return bigBall_.get(); }
    bool isMovedAside() const { return movedAside_; }
    float getAccelX() const { return tilt_.x; }

    bool init() override;
    void onEnter() override;
    void didAccelerate(const engine::Acceleration& a) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> catDoor_, keyhole_;
    engine::RefPtr<engine::ControlButton> lockControl_;
    engine::RefPtr<engine::Sprite> bigBall_;
    bool movedAside_ = false;
    TiltInput tilt_;
};

/// Container class: reads "ccbi/trick_5_a.ccbi" and keeps the root until it is placed.
class Trick5 : public engine::Layer {
  public:
    static Trick5* create() { return engine::make<Trick5>(); }
    bool init() override;
    /// The assembly row of stage 5: A in room A's main view, wired to the room container.
    static void assemble(StageComm& comm);

    Trick5A* a = nullptr;
};

class Trick5ALoader : public engine::LayerLoader<Trick5A> {};
