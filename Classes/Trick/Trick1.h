#pragma once
// Stage 1, the first stage, teaches the game: the cat-door key lies in room B; fetch it, select
// it in the item bar, unlock the cat door in room A, open it and leave. A tutorial layer shows
// one help arrow at a time along exactly these steps.
//
//   Trick1          container class: reads the three layers below, never shown
//   Trick1A         room A: the cat door and its keyhole ("ccbi/trick_1_a.ccbi")
//   Trick1B         room B: the key ("ccbi/trick_1_b.ccbi")
//   Trick1Tutorial  on the room container: six help arrows ("ccbi/trick_1_tutorial.ccbi")
#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

/// Room A of stage 1. Keyhole button tag: 1 unlocked, anything else locked.
class Trick1A : public PuzzleLayer {
  public:
    static Trick1A* create() { return engine::make<Trick1A>(); }
    std::string className() const override { return "Trick1A"; }
    void setTutorialDelegate(TutorialDelegate* d) { tutorial_ = d; }

    /// Locked: with the key selected it unlocks; unlocked: it opens the door and shows the way
    /// out. The key stays in the item bar.
    void onCatKeyHole(engine::Ref* sender);

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return keyhole_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> catDoor_, keyhole_;
    TutorialDelegate* tutorial_ = nullptr;
};

/// Room B of stage 1: the key lies there ("key" sprite tag 1 while it lies, 0 once taken).
class Trick1B : public PuzzleLayer {
  public:
    static Trick1B* create() { return engine::make<Trick1B>(); }
    std::string className() const override { return "Trick1B"; }
    void setTutorialDelegate(TutorialDelegate* d) { tutorial_ = d; }

    /// Gives the item named by the sender's tag once; later taps only log.
    void onKey(engine::Ref* sender);

    engine::Sprite* getKey() const { return key_.get(); }

    bool init() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> minuteHand_, hourHand_, key_;
    TutorialDelegate* tutorial_ = nullptr;
};

/// The tutorial's step machine (steps 1..6; an event that does not match the step is ignored).
class Trick1Tutorial : public LayoutLayer, public TutorialDelegate {
  public:
    static Trick1Tutorial* create() { return engine::make<Trick1Tutorial>(); }
    std::string className() const override { return "Trick1Tutorial"; }

    void TutorialSelector(int event) override;
    int getStep() const { return step_; }
    /// Help arrow 1..6 (nullptr otherwise).
    engine::Sprite* getArrow(int n) const;

    void onEnter() override;
    void onExit() override;
    /// Shows the current step's arrow only while what it points at is in sight: its room shown,
    /// with no close-up, hint card or poster over it (the item slot's arrow in either room).
    void update(float dt) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

  private:
    engine::RefPtr<engine::Sprite> arrows_[6];
    int step_ = 1;
};

/// Container class: reads the stage's three layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick1 : public engine::Layer {
  public:
    static Trick1* create() { return engine::make<Trick1>(); }
    bool init() override;
    /// The assembly row of stage 1: A in room A's main view (tag 888), B in room B's (887),
    /// the tutorial on the room container and as the item bar's tutorial delegate.
    static void assemble(StageComm& comm);

    Trick1A* a = nullptr;
    Trick1B* b = nullptr;
    Trick1Tutorial* tutorial = nullptr;
};

class Trick1ALoader : public engine::LayerLoader<Trick1A> {};
class Trick1BLoader : public engine::LayerLoader<Trick1B> {};
class Trick1TutorialLoader : public engine::LayerLoader<Trick1Tutorial> {};
