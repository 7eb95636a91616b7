#pragma once
// Stage 4: a big boss cat sleeps in front of the cat door in room A. Drag it aside (far to the
// left or right, or down off the doorstep) and the door button opens the door.
//
//   Trick4    container class: reads the room-A layer, never shown
//   Trick4A   room A: the door, its button and the boss cat ("ccbi/trick_4_a.ccbi")
//
// Layout contract: the door button ("lockControl") must not overlap the boss cat, since a
// button takes the touches that begin on it and the cat could not be dragged from there.
#include "StageDelegates.h"
#include "Trick/kit/CatDoorLayer.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

class Trick4A : public CatDoorLayer {
  public:
    // The cat follows the finger within these limits (x) and up to kDropMax below its start (y).
    static constexpr float kMinX = 328;
    static constexpr float kMaxX = 656;
    static constexpr float kDropMax = 100;
    // Lifting the finger beyond these counts as moving the cat aside.
    static constexpr float kAsideLeftX = 353;
    static constexpr float kAsideRightX = 631;
    static constexpr float kAsideDrop = 125;

    static Trick4A* create() { return engine::make<Trick4A>(); }
    std::string className() const override { return "Trick4A"; }

    /// Opens the door once the boss cat has been moved aside; before that it does nothing.
    void onCatKeyHole(engine::Ref* sender);

    engine::ControlButton* getLockControl() const { return lockControl_.get(); }
    engine::Sprite* getBossCat() const { return bossCat_.get(); }
    bool isDragging() const { return dragging_; }
    bool isMovedAside() const { return movedAside_; }
    float getStartHeight() const { return startHeight_; }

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
    engine::RefPtr<engine::ControlButton> lockControl_;
    engine::RefPtr<engine::Sprite> bossCat_;
    bool dragging_ = false;
    float startHeight_ = 0;
    bool movedAside_ = false;
};

/// Container class: reads "ccbi/trick_4_a.ccbi" and keeps the root until it is placed.
class Trick4 : public engine::Layer {
  public:
    static Trick4* create() { return engine::make<Trick4>(); }
    bool init() override;
    /// The assembly row of stage 4: A in room A's main view, wired to the room container.
    static void assemble(StageComm& comm);

    Trick4A* a = nullptr;
};

class Trick4ALoader : public engine::LayerLoader<Trick4A> {};
