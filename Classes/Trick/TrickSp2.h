#pragma once
// Special stage 2: the cat door is shut by a lock of three picture buttons (pig, watermelon,
// santa, cuttlefish, battery). Room B's picture board has three empty frames painted with glow
// paint; the paint must first soak up some light, so the pictures glow only in the dark after
// the light switch has been used three times (off, on, off). The board then shows, left to
// right: battery, watermelon, santa.
//
//   TrickSp2           container class: reads the four layers below, never shown
//   TrickSp2A          room A: the cat door, its zoom button (tag 1) and keyhole button
//                      ("ccbi/trick_sp_2_a.ccbi")
//   TrickSp2B          room B: the picture board, a zoom button ("ccbi/trick_sp_2_b.ccbi")
//   TrickSp2AZoom      the lock close-up, answer "4_1_2_" ("ccbi/trick_sp_2_a_zoom.ccbi")
//   TrickSp2BZoom      the picture board up close, pictures only ("ccbi/trick_sp_2_b_zoom.ccbi")
//   TrickSp2BOff       the glowing board in room B's dark ("ccbi/trick_sp_2_b_off.ccbi")
//   TrickSp2BZoomOff   the glowing pictures in the dark close-up
//   ("ccbi/trick_sp_2_b_zoom_off.ccbi")
//
// The two dark views are added hidden (tag 88) to room B's light-off overlays; the room
// container reveals them from the third use of the light switch on.
#include "StageDelegates.h"
#include "Trick/TrickSp1.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class StageComm;

/// Told by the lock close-up when the lock has opened.
class TrickSp2ADelegate {
  public:
    virtual ~TrickSp2ADelegate() = default;
    virtual void TrickSp2ACatActionSelector() {}
};

/// Room A of special stage 2: the cat door with the lock's zoom button (tag 1) and the keyhole
/// button. Room A holds no second close-up here, so any other zoom tag opens nothing.
class TrickSp2A : public TaggedZoomCatDoor, public TrickSp2ADelegate {
  public:
    static TrickSp2A* create() { return engine::make<TrickSp2A>(); }
    std::string className() const override { return "TrickSp2A"; }
    void TrickSp2ACatActionSelector() override { lockOpened(); }

  protected:
    const char* logName() const override { return "TrickSp2A"; }
};

/// Room B of special stage 2: the picture board on the wall, tapped for a closer look.
class TrickSp2B : public RoomBZoomLayer {
  public:
    static TrickSp2B* create() { return engine::make<TrickSp2B>(); }
    std::string className() const override { return "TrickSp2B"; }

  protected:
    const char* logName() const override { return "TrickSp2B"; }
};

/// The lock close-up of special stage 2: three picture buttons, opened by "4_1_2_" (battery,
/// watermelon, santa).
class TrickSp2AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "4_1_2_";
    static TrickSp2AZoom* create() { return engine::make<TrickSp2AZoom>(); }
    TrickSp2AZoom() : SymbolOrderLock(SymbolSet::special2Pictures(), kAnswer, 3) {}
    std::string className() const override { return "TrickSp2AZoom"; }
    void setDelegate(TrickSp2ADelegate* d) { delegate_ = d; }

  protected:
    void opened() override {
        if (delegate_) delegate_->TrickSp2ACatActionSelector();
    }

  private:
    TrickSp2ADelegate* delegate_ = nullptr;
};

/// The picture board up close (room B, close-up 88): three empty frames and the paint tin.
class TrickSp2BZoom : public PictureLayer {
  public:
    static TrickSp2BZoom* create() { return engine::make<TrickSp2BZoom>(); }
    std::string className() const override { return "TrickSp2BZoom"; }
};

/// Room B in the dark, once the paint glows: the board's three pictures, small.
class TrickSp2BOff : public PictureLayer {
  public:
    static TrickSp2BOff* create() { return engine::make<TrickSp2BOff>(); }
    std::string className() const override { return "TrickSp2BOff"; }
};

/// The board up close in the dark, once the paint glows: the three pictures in their frames.
class TrickSp2BZoomOff : public PictureLayer {
  public:
    static TrickSp2BZoomOff* create() { return engine::make<TrickSp2BZoomOff>(); }
    std::string className() const override { return "TrickSp2BZoomOff"; }
};

/// Container class: reads the stage's four layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class TrickSp2 : public engine::Layer {
  public:
    static TrickSp2* create() { return engine::make<TrickSp2>(); }
    bool init() override;
    /// The assembly row of special stage 2: A and B in their rooms' main views; the lock (tag
    /// 88, delegate the A layer) in room A's zoom container, the board (tag 88) in room B's.
    static void assemble(StageComm& comm);
    /// Adds the two dark views, hidden, with tag 88 to room B's main and zoom light-off overlays.
    static void addDarkLayers(StageComm& comm);

    TrickSp2A* a = nullptr;
    TrickSp2B* b = nullptr;
    TrickSp2AZoom* zoom = nullptr;
    TrickSp2BZoom* bZoom = nullptr;
};

class TrickSp2ALoader : public engine::LayerLoader<TrickSp2A> {};
class TrickSp2BLoader : public engine::LayerLoader<TrickSp2B> {};
class TrickSp2AZoomLoader : public engine::LayerLoader<TrickSp2AZoom> {};
class TrickSp2BZoomLoader : public engine::LayerLoader<TrickSp2BZoom> {};
class TrickSp2BOffLoader : public engine::LayerLoader<TrickSp2BOff> {};
class TrickSp2BZoomOffLoader : public engine::LayerLoader<TrickSp2BZoomOff> {};
