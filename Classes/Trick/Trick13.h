#pragma once
// Stage 13: the cat door's fruit lock sits under a metal cover held by four screws. The
// screwdriver lies in room B's cupboard, next to the snack list that gives the order:
// aubergine, apple, banana, pepper.
//
//   Trick13         container class: reads the four layers below, never shown
//   Trick13A        room A: the cat door, the covered code box, the keyhole button
//   ("ccbi/trick_13_a.ccbi") Trick13B        room B: the cupboard that opens room B's close-up
//   ("ccbi/trick_13_b.ccbi") Trick13AZoom    the lock close-up with the cover and its screws,
//   answer "5_3_4_1_"
//                   ("ccbi/trick_13_a_zoom.ccbi")
//   Trick13BZoom    inside the cupboard: the screwdriver and the snack list
//   ("ccbi/trick_13_b_zoom.ccbi")
//
// Unlike the other locks this one never locks itself shut: every press checks the row again.
// The keyhole button's tag follows the row (1 while it is right, 0 after a wrong one); the door,
// once open, stays open, but a wrong row hides the way out until the row is right again and the
// keyhole is pressed once more.
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class StageComm;

/// Told by the lock close-up about the row and the cover.
class Trick13ADelegate {
  public:
    virtual ~Trick13ADelegate() = default;
    /// The row spells the answer.
    virtual void Trick13ACatActionSelector() {}
    /// The cover has been lifted off the buttons.
    virtual void Trick13ACoverHideSelector() {}
    /// The row does not spell the answer.
    virtual void Trick13ANotClearSelector() {}
};

/// Room A of stage 13. Members: "catDoor", "catDoorKeyhole", "cover" (sprites),
/// "catKeyHoleControl" (control button, tag = keyhole state, 1 usable). Control selectors:
/// "onZoomControl" (the door's zoom button, always shown), "onCatKeyHole".
class Trick13A : public LockCatDoor, public Trick13ADelegate {
  public:
    static Trick13A* create() { return engine::make<Trick13A>(); }
    Trick13A();
    std::string className() const override { return "Trick13A"; }

    /// Opens the door while the keyhole button's tag is 1, else the lock sound. The button then
    /// steps aside for the way out, which lies under it.
    void onCatKeyHole(engine::Ref* sender);
    /// The keyhole turns: "room_a_key2.png", keyhole button tag 1. The close-up stays open.
    void trickClearSelector();
    /// The keyhole locks again: "room_a_key1.png", keyhole button tag 0 (and shown again, should
    /// the door already be open: the way out is gone until the keyhole is pressed once more).
    void trickNotClearSelector();

    void Trick13ACatActionSelector() override;
    void Trick13ACoverHideSelector() override;
    void Trick13ANotClearSelector() override;

    engine::Sprite* getCover() const { return cover_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> cover_;
};

/// Room B of stage 13: the cupboard. Binds no members; control selector "onZoomControl" opens
/// room B's close-up (tag 88).
class Trick13B : public PuzzleLayer {
  public:
    static Trick13B* create() { return engine::make<Trick13B>(); }
    std::string className() const override { return "Trick13B"; }

    void onZoomControl(engine::Ref* sender);

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;
};

/// The lock close-up of stage 13: four fruit buttons under a screwed cover. Members:
/// "changeItem1" .. "changeItem4", "screw1" .. "screw4" (menu items), "cover" (sprite). Menu
/// selectors "onChangeItem", "onScrew"; control selector "onCoverControl".
class Trick13AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "5_3_4_1_";
    static Trick13AZoom* create() { return engine::make<Trick13AZoom>(); }
    Trick13AZoom();
    std::string className() const override { return "Trick13AZoom"; }
    void setDelegate(Trick13ADelegate* d) { delegate_ = d; }
    Trick13ADelegate* getDelegate() const { return delegate_; }

    /// Takes out the pressed screw (its tag 1..4) while the screwdriver is selected.
    void onScrew(engine::Ref* sender);
    /// Lifts the cover once every screw is out.
    void onCoverControl(engine::Ref* sender);

    engine::Sprite* getCover() const { return cover_.get(); }
    /// Screw 1..4 (nullptr otherwise or when the layout lacks it).
    engine::MenuItem* getScrew(int n) const {
        return n >= 1 && n <= 4 ? screw_[n - 1].get() : nullptr;
    }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  protected:
    /// Presses count only once the cover is off; the lock never shuts itself.
    bool acceptsPress() const override;
    void onRightOrder() override;
    void onWrongOrder() override;
    void opened() override;

  private:
    engine::RefPtr<engine::Sprite> cover_;
    engine::RefPtr<engine::MenuItem> screw_[4];
    Trick13ADelegate* delegate_ = nullptr;
};

/// Inside room B's cupboard. Member "itemDriver" (sprite, the screwdriver); control selector
/// "onItemDriver" (the control's tag is the screwdriver's item number).
class Trick13BZoom : public PuzzleLayer {
  public:
    static Trick13BZoom* create() { return engine::make<Trick13BZoom>(); }
    std::string className() const override { return "Trick13BZoom"; }

    /// Takes the screwdriver, once.
    void onItemDriver(engine::Ref* sender);

    engine::Sprite* getItemDriver() const { return itemDriver_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> itemDriver_;
};

/// Container class: reads the stage's four layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick13 : public engine::Layer {
  public:
    static Trick13* create() { return engine::make<Trick13>(); }
    bool init() override;
    /// The assembly row of stage 13: A and B in their rooms' main views, the lock in room A's
    /// zoom container and the cupboard close-up in room B's (both z 0, tag 88). The lock reports
    /// to the A layer; the other three to the room container.
    static void assemble(StageComm& comm);

    Trick13A* a = nullptr;
    Trick13B* b = nullptr;
    Trick13AZoom* zoom = nullptr;
    Trick13BZoom* bZoom = nullptr;
};

class Trick13ALoader : public engine::LayerLoader<Trick13A> {};
class Trick13BLoader : public engine::LayerLoader<Trick13B> {};
class Trick13AZoomLoader : public engine::LayerLoader<Trick13AZoom> {};
class Trick13BZoomLoader : public engine::LayerLoader<Trick13BZoom> {};
