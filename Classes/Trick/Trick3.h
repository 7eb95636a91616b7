#pragma once
// Stage 3: the cat-door key is hidden in one of the rack's drawers in room A. Open the drawers,
// take the key, select it and unlock the cat door; a second tap on the keyhole opens it.
//
//   Trick3    container class: reads the room-A layer, never shown
//   Trick3A   room A: its own rack drawers, the key, the cat door ("ccbi/trick_3_a.ccbi")
//
// Layout contract: the drawer buttons have tag -1 (closed), the key button tag 1 (the item it
// gives), the "key" sprite tag 1, the keyhole button a tag other than 1 (locked).
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

class Trick3A : public PuzzleLayer {
  public:
    static Trick3A* create() { return engine::make<Trick3A>(); }
    std::string className() const override { return "Trick3A"; }

    /// The drawers: tag -1 closed, 1 open; each press flips it.
    void onRackTopBtn(engine::Ref* sender);
    void onRackBottomBtn(engine::Ref* sender);
    /// Gives the item named by the sender's tag once; later taps only log.
    void onKey(engine::Ref* sender);
    /// Locked: with the key selected it unlocks (tag 1); unlocked: it opens the door.
    void onCatKeyHole(engine::Ref* sender);

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return keyhole_.get(); }
    engine::Sprite* getRackOpenTop() const { return rackOpenTop_.get(); }
    engine::Sprite* getRackOpenBottom() const { return rackOpenBottom_.get(); }
    engine::Sprite* getKey() const { return key_.get(); }
    engine::ControlButton* getCatKeyHoleControl() const { return keyholeControl_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> catDoor_, keyhole_, rackOpenTop_, rackOpenBottom_, key_;
    engine::RefPtr<engine::ControlButton> keyholeControl_;
};

/// Container class: reads "ccbi/trick_3_a.ccbi" and keeps the root until it is placed.
class Trick3 : public engine::Layer {
  public:
    static Trick3* create() { return engine::make<Trick3>(); }
    bool init() override;
    /// The assembly row of stage 3: A in room A's main view, wired to the room container.
    static void assemble(StageComm& comm);

    Trick3A* a = nullptr;
};

class Trick3ALoader : public engine::LayerLoader<Trick3A> {};
