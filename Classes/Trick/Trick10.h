#pragma once
// Stage 10: four cats wait on the bench in room B, and four feeding places stand on the floor.
// Drag each cat to the food it likes (the dinner chart on the wall tells who eats what); a cat
// dropped on a feeding place snaps onto it. When every cat is at its food, a cat meows and the
// keyhole of the cat door in room A unlocks; touching it then opens the door.
//
//   Trick10    container class: reads the two layers below, never shown
//   Trick10A   room A: the cat door and its keyhole ("ccbi/trick_10_a.ccbi")
//   Trick10B   room B: the cats and the feeding places ("ccbi/trick_10_b.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/CatDoorLayer.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

/// Told by room B when every cat is at its food.
class Trick10ADelegate {
  public:
    virtual ~Trick10ADelegate() = default;
    virtual void Trick10ACatActionSelector() {}
};

/// Room A of stage 10. Keyhole button tag: 1 unlocked, anything else locked (the layout must
/// not give it 1).
class Trick10A : public CatDoorLayer, public Trick10ADelegate {
  public:
    static Trick10A* create() { return engine::make<Trick10A>(); }
    std::string className() const override { return "Trick10A"; }

    /// Locked: the locked sound only. Unlocked: opens the door and shows the way out.
    void onCatKeyHole(engine::Ref* sender);
    /// The cats are fed: the cat reacts and the keyhole unlocks at once.
    void Trick10ACatActionSelector() override;
    /// Shows the unlocked keyhole and marks its button unlocked; the door stays closed.
    void trickClearSelector();

    bool init() override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;
};

/// Room B of stage 10. Each cat's tag is the food it stands at (0 none, 1, 2 or 3). The feeding
/// places are control buttons used only for their position and size; the layout disables them
/// so that a touch on a cat standing there reaches this layer. A touch that begins on a shown
/// cat is this layer's before any button of the room (a cat dragged over the poster can still be
/// picked up again); every other touch goes on to the room.
class Trick10B : public PuzzleLayer {
  public:
    /// Food of the feeding places "esaPos1" .. "esaPos4".
    static constexpr int kFood[4] = {1, 2, 3, 1};
    // A cat follows the finger between these x positions, and from kBelowStart below to
    // kAboveStart above the first cat's starting height.
    static constexpr float kMinX = 30;
    static constexpr float kMaxX = 630;
    static constexpr float kAboveStart = 50;
    static constexpr float kBelowStart = 400;
    /// Asked before the menus and buttons (-128), swallowing the touches it claims.
    static constexpr int kTouchPriority = -129;

    static Trick10B* create() { return engine::make<Trick10B>(); }
    std::string className() const override { return "Trick10B"; }
    void setADelegate(Trick10ADelegate* d) { aDelegate_ = d; }

    /// A cat's touch area: 65 x 80 points round its position.
    static engine::Rect getCatSpriteRect(const engine::Node* cat);
    /// A feeding place's area: centred on its position, its size cut to whole points.
    static engine::Rect getCtrlBtnRect(const engine::Node* button);

    /// Cat 1..4 and feeding place 1..4 (nullptr otherwise or when the layout lacks them).
    engine::Sprite* getCat(int n) const { return n >= 1 && n <= 4 ? cats_[n - 1].get() : nullptr; }
    engine::ControlButton* getEsaPos(int n) const {
        return n >= 1 && n <= 4 ? esaPos_[n - 1].get() : nullptr;
    }
    bool isDragging(int n) const { return n >= 1 && n <= 4 && dragging_[n - 1]; }
    float getTopLimit() const { return topLimit_; }
    float getBottomLimit() const { return bottomLimit_; }
    bool isSolved() const { return solved_; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

  private:
    /// Whether the cats are on screen: room B shown and no close-up over its main view.
    bool catsShown() const;
    /// Index (0..3) of the cat being dragged, -1 for none.
    int draggedCat() const;
    /// Every cat at the food it likes: cat 1 at 3, cat 4 at 2, cats 2 and 3 at 1.
    bool allFed() const;

    engine::RefPtr<engine::Sprite> cats_[4];
    engine::RefPtr<engine::ControlButton> esaPos_[4];
    bool dragging_[4] = {false, false, false, false};
    float topLimit_ = 0;
    float bottomLimit_ = 0;
    bool solved_ = false;
    Trick10ADelegate* aDelegate_ = nullptr;
};

/// Container class: reads the room-A and room-B layers in order and keeps their roots (without
/// owning them) until the room container has placed them.
class Trick10 : public engine::Layer {
  public:
    static Trick10* create() { return engine::make<Trick10>(); }
    bool init() override;
    /// The assembly row of stage 10: A in room A's main view, B in room B's, both wired to the
    /// room container, and B told about A.
    static void assemble(StageComm& comm);

    Trick10A* a = nullptr;
    Trick10B* b = nullptr;
};

class Trick10ALoader : public engine::LayerLoader<Trick10A> {};
class Trick10BLoader : public engine::LayerLoader<Trick10B> {};
