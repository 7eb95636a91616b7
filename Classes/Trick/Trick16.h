#pragma once
// Stage 16: a chain of items that ends with the phone turned over. The safe key lies in the
// yarn basket of room B; it opens the little safe beside the cat door in room A, which holds a
// screwdriver. On the house-rules board of room B a notice is screwed over a hollow in the wall;
// with the four screws out the notice comes off and shows the cat-door key stuck in the hollow.
// Turned face down, the phone shakes the key loose: it drops toward the player onto the ledge
// below (a point a frame, drawn larger as it comes), and only there can it be picked up.
//
//   Trick16         container class: reads the five layers below, never shown
//   Trick16A        room A: the cat door and the safe's zoom button ("ccbi/trick_16_a.ccbi")
//   Trick16B        room B: the yarn basket's zoom button ("ccbi/trick_16_b.ccbi")
//   Trick16AZoom    the safe, closed or open with the screwdriver ("ccbi/trick_16_a_zoom.ccbi")
//   Trick16BZoom    inside the basket: the safe key ("ccbi/trick_16_b_zoom.ccbi")
//   Trick16H        on the house-rules board: the screwed notice, the hollow and the key that
//                   falls with the tilt ("ccbi/trick_16_h.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "Trick/kit/TiltInput.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class StageComm;

/// Room A of stage 16. Members: "catDoor", "catDoorKeyhole" (sprites), "catKeyHoleControl"
/// (control button, left as the layout has it), "smallSafe" (sprite: the safe as the room shows
/// it). Control selectors: "onCatKeyHole", "onZoomControl" (the safe: room A's close-up, tag 88).
class Trick16A : public LockCatDoor {
  public:
    static Trick16A* create() { return engine::make<Trick16A>(); }
    Trick16A();
    std::string className() const override { return "Trick16A"; }

    /// Unlocked: opens the door and shows the way out. Locked with the cat-door key selected:
    /// turns the key (the key stays in the bar). Otherwise the lock sound.
    void onCatKeyHole(engine::Ref* sender);

    bool isUnlocked() const { return unlocked_; }
    engine::Sprite* getSmallSafe() const { return smallSafe_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    bool unlocked_ = false;
    engine::RefPtr<engine::Sprite> smallSafe_;
};

/// Room B of stage 16: binds no members; control selector "onZoomControl" opens room B's
/// close-up (tag 88).
class Trick16B : public PuzzleLayer {
  public:
    static Trick16B* create() { return engine::make<Trick16B>(); }
    std::string className() const override { return "Trick16B"; }

    void onZoomControl(engine::Ref* sender);

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;
};

/// The safe close-up. Members: "openSafe", "itemDriver", "closeSafe" (sprites). Control
/// selectors: "onSafeKeyhole" (the safe's keyhole), "onItem" (the screwdriver's button, tag 2).
class Trick16AZoom : public PuzzleLayer {
  public:
    static Trick16AZoom* create() { return engine::make<Trick16AZoom>(); }
    std::string className() const override { return "Trick16AZoom"; }

    /// With the safe key selected the safe opens (again and again; the key is not used up).
    void onSafeKeyhole(engine::Ref* sender);
    /// Takes the screwdriver, once.
    void onItem(engine::Ref* sender);

    engine::Sprite* getOpenSafe() const { return openSafe_.get(); }
    engine::Sprite* getItemDriver() const { return itemDriver_.get(); }
    engine::Sprite* getCloseSafe() const { return closeSafe_.get(); }
    /// The safe as room A shows it: it shows the open picture too once the safe is opened here.
    void setRoomSafe(engine::Sprite* safe) { roomSafe_ = safe; }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> openSafe_, itemDriver_, closeSafe_;
    engine::RefPtr<engine::Sprite> roomSafe_;
};

/// Inside room B's basket. Member "itemSafeKey" (sprite); control selector "onItem" (the
/// button's tag is the safe key's item number, 3).
class Trick16BZoom : public PuzzleLayer {
  public:
    static Trick16BZoom* create() { return engine::make<Trick16BZoom>(); }
    std::string className() const override { return "Trick16BZoom"; }

    /// Takes the safe key, once.
    void onItem(engine::Ref* sender);

    engine::Sprite* getItemSafeKey() const { return itemSafeKey_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> itemSafeKey_;
};

/// On the house-rules board of room B. Members: "itemKey", "paper" (sprites), "screw1" ..
/// "screw4" (menu items, tagged 1 to 4), "itemControl" (control button, tag 1; its y is the
/// ledge the key drops to). Control selectors "onCoverControl", "onItem"; menu selector "onScrew".
///
/// Once the notice is off, every frame: screen facing down (z above 0.4) the key sinks a point,
/// screen facing up (z below -0.4) it rises a point back toward where it started, upright it
/// rests. Its scale runs linearly from 0.7 where it started to 1.3 on the ledge. On the ledge it
/// stays, and only then can it be taken.
class Trick16H : public PuzzleLayer {
  public:
    static constexpr float kFaceDeadZone = 0.4f;  // |z| up to this much is held upright
    static constexpr float kStep = 1;             // points per frame
    static constexpr float kTopScale = 0.7f;
    static constexpr float kScaleGrowth = 0.6f;  // from the start to the ledge

    static Trick16H* create() { return engine::make<Trick16H>(); }
    std::string className() const override { return "Trick16H"; }

    /// Takes out the tapped screw (its tag 1..4) while the screwdriver is selected.
    void onScrew(engine::Ref* sender);
    /// With every screw out: takes the notice off and starts the tilt (again harmlessly).
    void onCoverControl(engine::Ref* sender);
    /// Gives the key once it lies on the ledge; before that a tap does nothing at all.
    void onItem(engine::Ref* sender);
    /// The key's fall; dt is ignored (a fixed step per frame).
    void aUpdate(float dt);

    engine::Sprite* getItemKey() const { return itemKey_.get(); }
    engine::Sprite* getPaper() const { return paper_.get(); }
    /// Screw 1..4 (nullptr otherwise or when the layout lacks it).
    engine::MenuItem* getScrew(int n) const {
        return n >= 1 && n <= 4 ? screw_[n - 1].get() : nullptr;
    }
    engine::ControlButton* getItemControl() const { return itemControl_.get(); }
    float getKeyTop() const { return keyTop_; }
    bool isLanded() const { return landed_; }
    const TiltInput& tilt() const { return tilt_; }

    bool init() override;
    void onEnter() override;
    void didAccelerate(const engine::Acceleration& a) override { tilt_.store(a); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> itemKey_, paper_;
    engine::RefPtr<engine::MenuItem> screw_[4];
    engine::RefPtr<engine::ControlButton> itemControl_;
    TiltInput tilt_;
    float keyTop_ = 0;
    bool landed_ = false;
};

/// Container class: reads the stage's five layout files in order and keeps their roots (without
/// owning them) until the room container has placed them.
class Trick16 : public engine::Layer {
  public:
    static Trick16* create() { return engine::make<Trick16>(); }
    bool init() override;
    /// The assembly row of stage 16: A and B in their rooms' main views, the safe in room A's
    /// zoom container and the basket in room B's (z 0, tag 88), the notice on the poster
    /// close-up, every one wired to the room container. The board's own poster and pin are
    /// hidden: the notice takes their place.
    static void assemble(StageComm& comm);

    Trick16A* a = nullptr;
    Trick16B* b = nullptr;
    Trick16AZoom* aZoom = nullptr;
    Trick16BZoom* bZoom = nullptr;
    Trick16H* poster = nullptr;
};

class Trick16ALoader : public engine::LayerLoader<Trick16A> {};
class Trick16BLoader : public engine::LayerLoader<Trick16B> {};
class Trick16AZoomLoader : public engine::LayerLoader<Trick16AZoom> {};
class Trick16BZoomLoader : public engine::LayerLoader<Trick16BZoom> {};
class Trick16HLoader : public engine::LayerLoader<Trick16H> {};
