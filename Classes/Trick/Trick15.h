#pragma once
// Stage 15: the cat door carries a pad of four arrow buttons that must be pressed in the right
// order: left, right, up, right (the buttons' tags 1, 3, 2, 3; down is tag 4 and never right).
// The order is on a dial in room B: four arrows round its face, read clockwise from where the
// pointer starts. The pointer turns only clockwise, by a finger drawn along the top of the dial
// to the right or along the bottom to the left, humming while it turns.
//
//   Trick15        container class: reads the four layers below, never shown
//   Trick15A       room A: the cat door with the arrow pad, its zoom button and keyhole button
//                  ("ccbi/trick_15_a.ccbi")
//   Trick15B       room B: the dial box on the wall and its zoom button ("ccbi/trick_15_b.ccbi")
//   Trick15AZoom   the arrow lock close-up ("ccbi/trick_15_a_zoom.ccbi")
//   Trick15BZoom   the dial close-up ("ccbi/trick_15_b_zoom.ccbi")
#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/ControlButton.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class StageComm;

/// Told by the arrow lock when the whole order has been pressed.
class Trick15ADelegate {
  public:
    virtual ~Trick15ADelegate() = default;
    virtual void Trick15ACatActionSelector() {}
};

/// Room A of stage 15: the cat door, the arrow pad on it (zoom button) and the keyhole button.
/// Members and selectors as every lock's cat door.
class Trick15A : public LockCatDoor, public Trick15ADelegate {
  public:
    static Trick15A* create() { return engine::make<Trick15A>(); }
    std::string className() const override { return "Trick15A"; }
    void Trick15ACatActionSelector() override { lockOpened(); }
};

/// Room B of stage 15: the dial box. No members; control selector "onZoomControl".
class Trick15B : public PuzzleLayer {
  public:
    static Trick15B* create() { return engine::make<Trick15B>(); }
    std::string className() const override { return "Trick15B"; }

    /// Opens the dial close-up: room B, tag 88.
    void onZoomControl(engine::Ref* sender);

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;
};

/// The arrow lock: control buttons whose tags name their arrows (1 left, 2 up, 3 right, 4 down),
/// all with the control selector "onArrowButton"; member "catKeyHole" (sprite).
///
/// The lock counts how many presses of the order it has matched. A wrong press starts over,
/// except that a left arrow (the order's first) counts as its first press. The fourth right
/// press turns the keyhole, tells the cat door and starts over again: the lock never shuts.
class Trick15AZoom : public LayoutLayer {
  public:
    static Trick15AZoom* create() { return engine::make<Trick15AZoom>(); }
    std::string className() const override { return "Trick15AZoom"; }
    void setDelegate(Trick15ADelegate* d) { delegate_ = d; }

    /// The tag wanted after `progress` right presses (0..3); -1 for anything else.
    static int expectedTag(int progress);

    /// An arrow button was pressed; its tag is the arrow.
    void onArrowButton(engine::Ref* sender);

    int getProgress() const { return progress_; }
    engine::Sprite* getCatKeyHole() const { return catKeyHole_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> catKeyHole_;
    int progress_ = 0;
    Trick15ADelegate* delegate_ = nullptr;
};

/// The dial close-up. Members: "arrowAnswer" (sprite, the pointer), "touchAreaTop" and
/// "touchAreaBottom" (control buttons that only mark the two drag bands; the layout leaves them
/// disabled so that they never take a touch). Resolves no selectors.
///
/// A move event turns the pointer 1 degree clockwise when the finger, more than 5 points from
/// the last move event, goes right in the top band or left in the bottom band; the other way it
/// hums but stays. From 360 degrees it goes on to 361, then 1. The hum loops on the music channel
/// from the first move that goes either way, and stops at a move that goes neither way (too
/// short, or outside both bands) and when the finger lifts.
class Trick15BZoom : public LayoutLayer {
  public:
    static constexpr const char* kTurnSound = "sounds/deviceBtnSe.mp3";
    static constexpr float kFingerSlack = 5;  // finger moves of this much or less turn nothing

    static Trick15BZoom* create() { return engine::make<Trick15BZoom>(); }
    std::string className() const override { return "Trick15BZoom"; }
    void setDelegate(Trick15ADelegate* d) { delegate_ = d; }

    /// The rectangle of a touch area: its position as the centre, its size cut to whole points.
    static engine::Rect getTouchAreaRect(const engine::Node* button);

    engine::Sprite* getArrowAnswer() const { return arrowAnswer_.get(); }
    engine::ControlButton* getTouchAreaTop() const { return touchAreaTop_.get(); }
    engine::ControlButton* getTouchAreaBottom() const { return touchAreaBottom_.get(); }
    engine::Rect getTopRect() const { return topRect_; }
    engine::Rect getBottomRect() const { return bottomRect_; }
    engine::Vec2 getLastTouchPoint() const { return last_; }
    bool isTurnSoundArmed() const { return turnSoundArmed_; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch*) override { return true; }
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

  private:
    engine::RefPtr<engine::Sprite> arrowAnswer_;
    engine::RefPtr<engine::ControlButton> touchAreaTop_, touchAreaBottom_;
    engine::Rect topRect_, bottomRect_;
    engine::Vec2 last_{0, 0};
    bool turnSoundArmed_ = true;
    Trick15ADelegate* delegate_ = nullptr;  // kept for the interface; the dial tells no one
};

/// Container class: reads A, B, the arrow lock and the dial, in that order; both close-ups come
/// back hidden.
class Trick15 : public engine::Layer {
  public:
    static Trick15* create() { return engine::make<Trick15>(); }
    bool init() override;
    /// The assembly row of stage 15: A and B in their rooms' main views wired to the room
    /// container, the lock in room A's zoom container (z 0, tag 88) told by the A layer's
    /// interface, the dial in room B's zoom container (z 0, tag 88) with no delegate.
    static void assemble(StageComm& comm);

    Trick15A* a = nullptr;
    Trick15B* b = nullptr;
    Trick15AZoom* aZoom = nullptr;
    Trick15BZoom* bZoom = nullptr;
};

class Trick15ALoader : public engine::LayerLoader<Trick15A> {};
class Trick15BLoader : public engine::LayerLoader<Trick15B> {};
class Trick15AZoomLoader : public engine::LayerLoader<Trick15AZoom> {};
class Trick15BZoomLoader : public engine::LayerLoader<Trick15BZoom> {};
