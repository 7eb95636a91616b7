#pragma once
// Stage 12: three cats of different sizes sit on three wall shelves in room A and slide along
// them when the phone is tipped: the big one 1 point a frame, the middle one 2, the small one
// 3.5, each between the two ends of its shelf. When all three sit on their cushions in the
// middle at the same moment, the keyhole unlocks; tapping it then opens the cat door.
//
//   Trick12    container class: reads the room-A layer, never shown
//   Trick12A   room A: the door, its keyhole and the three cats ("ccbi/trick_12_a.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/TiltInput.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

/// Room A of stage 12. Keyhole control tag: 1 unlocked, anything else locked.
class Trick12A : public PuzzleLayer {
  public:
    // Steps per frame and the two ends of each cat's shelf.
    static constexpr float kLargeStep = 1, kLargeMin = 325, kLargeMax = 515;
    static constexpr float kMiddleStep = 2, kMiddleMin = 300, kMiddleMax = 600;
    static constexpr float kSmallStep = 3.5f, kSmallMin = 260, kSmallMax = 605;
    // The cushions: each cat must stand strictly inside its window (all around x = 383).
    static constexpr float kLargeLo = 368, kLargeHi = 398;
    static constexpr float kMiddleLo = 369, kMiddleHi = 397;
    static constexpr float kSmallLo = 370, kSmallHi = 396;
    static constexpr float kSmallSolvedX = 383;
    static constexpr const char* kSlideSound = "sounds/doorSlideSe.mp3";

    static Trick12A* create() { return engine::make<Trick12A>(); }
    std::string className() const override { return "Trick12A"; }

    /// Unlocked: opens the door and shows the way out; locked: the lock sound only.
    void onCatKeyHole(engine::Ref* sender);
    /// Every frame while room A is shown and the cats are not lined up: slides them with the tilt.
    void aUpdate(float dt);
    /// Moves one cat by `delta` along x, kept within [min, max].
    void setCatPosition(engine::Sprite* cat, float delta, float max, float min);

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return keyhole_.get(); }
    engine::ControlButton* getKeyHoleControl() const { return keyHoleControl_.get(); }
    engine::Sprite* getCatL() const { return catL_.get(); }
    engine::Sprite* getCatM() const { return catM_.get(); }
    engine::Sprite* getCatS() const { return catS_.get(); }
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
    engine::RefPtr<engine::Sprite> catDoor_, keyhole_;
    engine::RefPtr<engine::ControlButton> keyHoleControl_;
    engine::RefPtr<engine::Sprite> catL_, catM_, catS_;
    TiltInput tilt_;
    bool solved_ = false;
};

/// Container class: reads "ccbi/trick_12_a.ccbi" and keeps the root until it is placed.
class Trick12 : public engine::Layer {
  public:
    static Trick12* create() { return engine::make<Trick12>(); }
    bool init() override;
    /// The assembly row of stage 12: A in room A's main view, wired to the room container.
    static void assemble(StageComm& comm);

    Trick12A* a = nullptr;
};

class Trick12ALoader : public engine::LayerLoader<Trick12A> {};
