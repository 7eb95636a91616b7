#pragma once
// Special stage 4: the cat door stays locked until the cats' water runs. Room B's pipe box holds a
// board of ten pipe pieces between the tap and the water bowl; each tap turns a piece a quarter
// turn clockwise. A second after the last turn the board checks every piece: when the pipe runs
// unbroken from the tap to the bowl, the cat reacts, the board closes, room A comes back and the
// cat door's keyhole shows the key; the keyhole then opens the door.
//
//   TrickSp4         container class: reads the three layers below, never shown
//   TrickSp4A        room A: the cat door, its keyhole and the keyhole button, which is there
//                    from the start and locked until the pipe runs ("ccbi/trick_sp_4_a.ccbi")
//   TrickSp4B        room B: the pipe box on the wall, tapped for the board
//   ("ccbi/trick_sp_4_b.ccbi") TrickSp4BZoom    the board of ten pieces ("item1" .. "item10"), room
//   B's close-up 88
//                    ("ccbi/trick_sp_4_b_zoom.ccbi")
//
// Rotations are clockwise degrees, 0 as drawn: a bend joins the top and right edges, a straight
// piece runs top to bottom. Pieces 3 and 9 are straight, so either of two opposite turns joins.
// When the board is right the water is seen running along the pipe into the bowl before the
// board closes.
#include <string>

#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/TrickSp1.h"  // RoomBZoomLayer, room B's one-button zoom layer
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"

class StageComm;

/// Told by the board when the pipe runs from the tap to the bowl.
class TrickSp4ADelegate {
  public:
    virtual ~TrickSp4ADelegate() = default;
    virtual void TrickSp4ACatActionSelector() {}
};

/// Room A of special stage 4. Members: "catDoor", "catDoorKeyhole" (sprites),
/// "catKeyHoleControl" (control button, tag 1 once unlocked). Control selector: "onCatKeyHole".
class TrickSp4A : public LockCatDoor, public TrickSp4ADelegate {
  public:
    static TrickSp4A* create() { return engine::make<TrickSp4A>(); }
    TrickSp4A();
    std::string className() const override { return "TrickSp4A"; }
    /// The board is solved: the cat reacts and the keyhole is ready 0.8 s later.
    void TrickSp4ACatActionSelector() override { lockOpened(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

    /// The keyhole button's tag once the door is unlocked.
    static constexpr int kUnlockedTag = 1;

  protected:
    bool keyholeUnlocked(engine::Ref* sender) const override;
    /// Unlocks the keyhole button and brings room A back into view.
    void onKeyholeReady(StageComm* comm) override;
};

/// Room B of special stage 4: the pipe box, whose zoom button opens the board (room B, 88).
class TrickSp4B : public RoomBZoomLayer {
  public:
    static TrickSp4B* create() { return engine::make<TrickSp4B>(); }
    std::string className() const override { return "TrickSp4B"; }

  protected:
    const char* logName() const override { return "TrickSp4B"; }
};

/// The board of ten pipe pieces. Members "item1" .. "item10" (menu items; a piece's state is its
/// rotation). Menu selector: "onMark" for every piece.
class TrickSp4BZoom : public LayoutLayer {
  public:
    static constexpr int kMarks = 10;
    /// Seconds between the last turn and the check.
    static constexpr float kCheckDelay = 1.0f;

    static TrickSp4BZoom* create() { return engine::make<TrickSp4BZoom>(); }
    TrickSp4BZoom();
    std::string className() const override { return "TrickSp4BZoom"; }
    void setDelegate(TrickSp4ADelegate* d) { delegate_ = d; }

    /// Turns the tapped piece a quarter turn and checks the board a second after the last turn.
    void onMark(engine::Ref* sender);
    /// Compares every piece with its angle; all right reports the solution to the delegate.
    void checkAnswer();

    /// Whether piece `n` (1..10) joins up at a rotation (whole degrees).
    static bool isRightAngle(int n, int rotation);
    /// The rotation after one turn: a quarter turn on, and anything past 359 back to 0.
    static int nextRotation(int rotation);

    /// Piece 1..10 (nullptr otherwise or when the layout lacks it).
    engine::MenuItem* getMark(int n) const;

    /// The pieces in the order the water runs through them, from the tap to the bowl.
    static const int kWaterPath[kMarks];
    /// Tag of the water pictures (children of the pieces and of the board).
    static constexpr int kWaterTag = 4401;
    /// Seconds the water takes to pass one piece.
    static constexpr float kWaterStep = 0.05f;
    /// The water runs from the tap along the joined pipe and pours into the bowl; it stays there
    /// until a piece is turned again.
    void runWater();
    /// Takes the water away (a piece has been turned).
    void drainWater();

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;

  private:
    engine::RefPtr<engine::MenuItem> marks_[kMarks];
    TrickSp4ADelegate* delegate_ = nullptr;
};

/// Container class: reads the stage's three layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class TrickSp4 : public engine::Layer {
  public:
    static TrickSp4* create() { return engine::make<TrickSp4>(); }
    bool init() override;
    /// The assembly row of special stage 4: A and B in their rooms' main views, both with the room
    /// container as delegate; the board in room B's zoom container (z 0, tag 88) reporting to A.
    static void assemble(StageComm& comm);

    TrickSp4A* a = nullptr;
    TrickSp4B* b = nullptr;
    TrickSp4BZoom* zoom = nullptr;
};

class TrickSp4ALoader : public engine::LayerLoader<TrickSp4A> {};
class TrickSp4BLoader : public engine::LayerLoader<TrickSp4B> {};
class TrickSp4BZoomLoader : public engine::LayerLoader<TrickSp4BZoom> {};
