#pragma once
// Stage 17: the cat door of room A has turned into a hungry door monster, chattering its teeth.
// A rock lies at the foot of a plank leading up to its mouth; tipping the phone rolls the rock
// along the plank, one point of height per frame. Once the rock is past the mouth the monster
// has eaten, the door opens and the way out shows.
//
//   Trick17    container class: reads the room-A layer and starts its teeth, never shown
//   Trick17A   room A: the monster door, its teeth, the rock and the mouth ("ccbi/trick_17_a.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/TiltInput.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

class Trick17A : public PuzzleLayer {
  public:
    static constexpr const char* kRockSound = "sounds/rockSe.mp3";

    static Trick17A* create() { return engine::make<Trick17A>(); }
    std::string className() const override { return "Trick17A"; }
    /// Keeps the layout's timelines (a counted reference; the previous one is given up).
    void setAnimationManager(engine::AnimationManager* m) { animationManager_ = m; }

    /// Every frame while room A is shown and the monster is hungry: rolls the rock with the tilt.
    void aUpdate(float dt);

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getTooth() const { return tooth_.get(); }
    engine::Sprite* getRock() const { return rock_.get(); }
    engine::ControlButton* getActionPoint() const { return actionPoint_.get(); }
    engine::AnimationManager* getAnimationManager() const { return animationManager_.get(); }
    engine::Vec2 getTargetPoint() const { return target_; }
    float getStepX() const { return stepX_; }
    float getStepY() const { return stepY_; }
    float getRestHeight() const { return restHeight_; }
    bool isSolved() const { return solved_; }
    const TiltInput& tilt() const { return tilt_; }

    bool init() override;
    void onEnter() override;
    void didAccelerate(const engine::Acceleration& a) override { tilt_.store(a); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> catDoor_, tooth_, rock_;
    engine::RefPtr<engine::ControlButton> actionPoint_;
    engine::Vec2 target_{0, 0};
    float stepX_ = 0;
    float stepY_ = 1;
    float restHeight_ = 0;  // 0: the rock has not yet gone past the left edge
    engine::RefPtr<engine::AnimationManager> animationManager_;
    TiltInput tilt_;
    bool solved_ = false;
};

/// Container class: reads "ccbi/trick_17_a.ccbi", hands its timelines to the layer and starts
/// the teeth.
class Trick17 : public engine::Layer {
  public:
    static Trick17* create() { return engine::make<Trick17>(); }
    bool init() override;
    /// The assembly row of stage 17: A in room A's main view, wired to the room container.
    static void assemble(StageComm& comm);

    Trick17A* a = nullptr;
};

class Trick17ALoader : public engine::LayerLoader<Trick17A> {};
