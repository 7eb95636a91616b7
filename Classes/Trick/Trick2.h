#pragma once
// Stage 2: the cat door is shut by a sliding bolt. Tapping the door opens a close-up of the bolt;
// dragging its handle all the way to the right opens it: the cat reacts, the door swings open a
// moment later and the close-up closes. Room B has a fish to pick up (nothing here needs it).
//
//   Trick2          container class: reads the three layers below, never shown
//   Trick2A         room A: the cat door with the bolt's cover ("ccbi/trick_2_a.ccbi")
//   Trick2B         room B: the fish ("ccbi/trick_2_b.ccbi")
//   Trick2AZoom     close-up of the bolt with the draggable handle ("ccbi/trick_2_a_z.ccbi")
#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/CatDoorLayer.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

/// Told by the bolt close-up when the bolt has been slid open.
class Trick2ADelegate {
  public:
    virtual ~Trick2ADelegate() = default;
    virtual void Trick2ACatActionSelector() {}
};

/// Room A of stage 2: the door, the bolt's cover drawn over it and the tappable door.
class Trick2A : public CatDoorLayer, public Trick2ADelegate {
  public:
    static Trick2A* create() { return engine::make<Trick2A>(); }
    std::string className() const override { return "Trick2A"; }

    /// The door was tapped: opens the bolt close-up (room A, tag 88).
    void onCatKeyHole(engine::Ref* sender);
    /// The bolt is open: the cat reacts and the door opens 0.8 seconds later.
    void Trick2ACatActionSelector() override;
    /// Hides the bolt's cover, shows the open door and the way out, closes the close-up.
    void trick2ClearSelector();

    engine::Sprite* getCatDoorSlide() const { return catDoorSlide_.get(); }
    engine::ControlButton* getCatDoorControl() const { return catDoorControl_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> catDoorSlide_;
    engine::RefPtr<engine::ControlButton> catDoorControl_;
};

/// Room B of stage 2: an item to pick up ("key" sprite tag 1 while it lies there, 0 once taken).
class Trick2B : public PuzzleLayer {
  public:
    static Trick2B* create() { return engine::make<Trick2B>(); }
    std::string className() const override { return "Trick2B"; }

    /// Gives the item named by the sender's tag once; later taps only log.
    void onKey(engine::Ref* sender);

    engine::Sprite* getKey() const { return key_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> key_;
};

/// The bolt close-up. The handle ("arrow") rests at x 192 and slides between 192 and 444;
/// lifting the finger right of 430 opens the bolt, anywhere else sends the handle back.
/// Coordinates are the close-up's own, which are the screen's (it lies at the origin).
class Trick2AZoom : public LayoutLayer {
  public:
    static constexpr float kRestX = 192;
    static constexpr float kMaxX = 444;
    static constexpr float kOpenX = 430;

    static Trick2AZoom* create() { return engine::make<Trick2AZoom>(); }
    std::string className() const override { return "Trick2AZoom"; }
    void setDelegate(Trick2ADelegate* d) { delegate_ = d; }

    engine::ControlButton* getArrow() const { return arrow_.get(); }
    engine::Sprite* getOpenBar() const { return openBar_.get(); }
    bool isDragging() const { return dragging_; }

    bool init() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

  private:
    engine::RefPtr<engine::ControlButton> arrow_;
    engine::RefPtr<engine::Sprite> openBar_;
    Trick2ADelegate* delegate_ = nullptr;
    bool dragging_ = false;
};

/// Container class: reads the stage's three layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick2 : public engine::Layer {
  public:
    static Trick2* create() { return engine::make<Trick2>(); }
    bool init() override;
    /// The assembly row of stage 2: A in room A's main view (tag 66), B in room B's (55), the
    /// close-up in room A's zoom container (z 0, tag 88) with the A layer as its delegate.
    static void assemble(StageComm& comm);

    Trick2A* a = nullptr;
    Trick2B* b = nullptr;
    Trick2AZoom* zoom = nullptr;
};

class Trick2ALoader : public engine::LayerLoader<Trick2A> {};
class Trick2BLoader : public engine::LayerLoader<Trick2B> {};
class Trick2AZoomLoader : public engine::LayerLoader<Trick2AZoom> {};
