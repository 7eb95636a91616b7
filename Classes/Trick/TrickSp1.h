#pragma once
// Special stage 1: the cat door is shut by a lock of four digit wheels. The code is the cats'
// dinner: the photo on room A's wall shows the four house cats left to right (red heart collar,
// blue star, yellow moon, green leaf), and the dinner chart on room B's wall says how many fish
// each collar gets (yellow 1, red 2, blue 3, green 8). Read in the photo's order: 2, 3, 1, 8.
//
//   TrickSp1         container class: reads the five layers below, never shown
//   TrickSp1A        room A: the cat door (zoom button tag 1, the lock) and the photo (zoom
//                    button tag 2, the photo close-up) ("ccbi/trick_sp_1_a.ccbi")
//   TrickSp1B        room B: the dinner chart, a zoom button ("ccbi/trick_sp_1_b.ccbi")
//   TrickSp1AZoom    the lock close-up, answer "2_3_1_8_" ("ccbi/trick_sp_1_a_zoom.ccbi")
//   TrickSp1AZoom1   the photo up close, pictures only ("ccbi/trick_sp_1_a_zoom1.ccbi")
//   TrickSp1BZoom    the dinner chart up close, pictures only ("ccbi/trick_sp_1_b_zoom.ccbi")
//
// The special stages 1 and 2 share three small kinds of layer, declared here: the cat door whose
// zoom buttons choose the close-up by their tag, room B's layer with one zoom button, and the
// picture-only layer (Trick/PictureLayer.h).
#include <string>

#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/PictureLayer.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class StageComm;

/// A lock stage's cat-door layer with more than one zoom button: the pressed button's tag picks
/// the close-up of room A (1 the lock, 88; 2 the second close-up, 188). A tag that names no
/// close-up this room holds opens nothing (the room stays as it is) and is logged.
class TaggedZoomCatDoor : public LockCatDoor {
  public:
    void onZoomControl(engine::Ref* sender) override;
    /// The close-up tag a zoom button's tag stands for (0 for none).
    static int closeUpTagFor(int buttonTag);

  protected:
    /// Prefix of the diagnostic line ("TrickSp1A" gives "TrickSp1A::onZoomControl roomTag:%d").
    virtual const char* logName() const = 0;
};

/// Room B's layer of a special stage: pictures and one zoom button (control selector
/// "onZoomControl") that opens room B's close-up 88. Binds no members.
class RoomBZoomLayer : public PuzzleLayer {
  public:
    /// Plays the room-change sound, reports the close-up (room B, 88) and shows it in room B's
    /// zoom container in place of the main view.
    void onZoomControl(engine::Ref* sender);

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  protected:
    virtual const char* logName() const = 0;
};

// ---------------------------------------------------------------- special stage 1

/// Told by the lock close-up when the lock has opened.
class TrickSp1ADelegate {
  public:
    virtual ~TrickSp1ADelegate() = default;
    virtual void TrickSp1ACatActionSelector() {}
};

/// Room A of special stage 1: the cat door, the lock's zoom button (tag 1), the photo's zoom
/// button (tag 2) and the keyhole button.
class TrickSp1A : public TaggedZoomCatDoor, public TrickSp1ADelegate {
  public:
    static TrickSp1A* create() { return engine::make<TrickSp1A>(); }
    std::string className() const override { return "TrickSp1A"; }
    void TrickSp1ACatActionSelector() override { lockOpened(); }

  protected:
    const char* logName() const override { return "TrickSp1A"; }
};

/// Room B of special stage 1: the dinner chart on the wall, tapped for a closer look.
class TrickSp1B : public RoomBZoomLayer {
  public:
    static TrickSp1B* create() { return engine::make<TrickSp1B>(); }
    std::string className() const override { return "TrickSp1B"; }

  protected:
    const char* logName() const override { return "TrickSp1B"; }
};

/// The lock close-up of special stage 1: four digit wheels, opened by "2_3_1_8_".
class TrickSp1AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "2_3_1_8_";
    static TrickSp1AZoom* create() { return engine::make<TrickSp1AZoom>(); }
    TrickSp1AZoom() : SymbolOrderLock(SymbolSet::digits(), kAnswer, 4) {}
    std::string className() const override { return "TrickSp1AZoom"; }
    void setDelegate(TrickSp1ADelegate* d) { delegate_ = d; }

  protected:
    void opened() override {
        if (delegate_) delegate_->TrickSp1ACatActionSelector();
    }

  private:
    TrickSp1ADelegate* delegate_ = nullptr;
};

/// The photo of the four cats, up close (room A, close-up 188).
class TrickSp1AZoom1 : public PictureLayer {
  public:
    static TrickSp1AZoom1* create() { return engine::make<TrickSp1AZoom1>(); }
    std::string className() const override { return "TrickSp1AZoom1"; }
};

/// The dinner chart, up close (room B, close-up 88).
class TrickSp1BZoom : public PictureLayer {
  public:
    static TrickSp1BZoom* create() { return engine::make<TrickSp1BZoom>(); }
    std::string className() const override { return "TrickSp1BZoom"; }
};

/// Container class: reads the stage's five layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class TrickSp1 : public engine::Layer {
  public:
    static TrickSp1* create() { return engine::make<TrickSp1>(); }
    bool init() override;
    /// The assembly row of special stage 1: A and B in their rooms' main views; the lock (tag
    /// 88, delegate the A layer) and the photo (tag 188) in room A's zoom container; the chart
    /// (tag 88) in room B's.
    static void assemble(StageComm& comm);

    TrickSp1A* a = nullptr;
    TrickSp1B* b = nullptr;
    TrickSp1AZoom* zoom = nullptr;
    TrickSp1AZoom1* zoom1 = nullptr;
    TrickSp1BZoom* bZoom = nullptr;
};

class TrickSp1ALoader : public engine::LayerLoader<TrickSp1A> {};
class TrickSp1BLoader : public engine::LayerLoader<TrickSp1B> {};
class TrickSp1AZoomLoader : public engine::LayerLoader<TrickSp1AZoom> {};
class TrickSp1AZoom1Loader : public engine::LayerLoader<TrickSp1AZoom1> {};
class TrickSp1BZoomLoader : public engine::LayerLoader<TrickSp1BZoom> {};
