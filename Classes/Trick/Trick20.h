#pragma once
// Stage 20: the cat door is shut by a lock of four digit buttons set like a clock face (hh:mm).
// Room B's wall clock has lost its hands this time; the alarm clock on the window sill still
// shows the time it rang at, 03:55.
//
//   Trick20          container class: reads the three layers below, never shown
//   Trick20A         room A: the cat door, its zoom button and keyhole button
//   ("ccbi/trick_20_a.ccbi") Trick20B         room B: the alarm clock on the window sill showing
//   03:55 ("ccbi/trick_20_b.ccbi") Trick20AZoom     the lock close-up, answer "0_3_5_5_"
//   ("ccbi/trick_20_a_zoom.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/PictureLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class StageComm;

/// Told by the lock close-up when the lock has opened.
class Trick20ADelegate {
  public:
    virtual ~Trick20ADelegate() = default;
    virtual void Trick20ACatActionSelector() {}
};

/// Room A of stage 20: the cat door with the lock's zoom button and the keyhole button.
class Trick20A : public LockCatDoor, public Trick20ADelegate {
  public:
    static Trick20A* create() { return engine::make<Trick20A>(); }
    std::string className() const override { return "Trick20A"; }
    void Trick20ACatActionSelector() override { lockOpened(); }
};

/// Room B of stage 20: pictures only (no members, no selectors).
class Trick20B : public PictureLayer {
  public:
    static Trick20B* create() { return engine::make<Trick20B>(); }
    std::string className() const override { return "Trick20B"; }
};

/// The lock close-up of stage 20: four buttons of digits, opened by "0_3_5_5_".
class Trick20AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "0_3_5_5_";
    static Trick20AZoom* create() { return engine::make<Trick20AZoom>(); }
    Trick20AZoom() : SymbolOrderLock(SymbolSet::digits(), kAnswer, 4) {}
    std::string className() const override { return "Trick20AZoom"; }
    void setDelegate(Trick20ADelegate* d) { delegate_ = d; }

  protected:
    void opened() override {
        if (delegate_) delegate_->Trick20ACatActionSelector();
    }

  private:
    Trick20ADelegate* delegate_ = nullptr;
};

/// Container class: reads the stage's three layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick20 : public engine::Layer {
  public:
    static Trick20* create() { return engine::make<Trick20>(); }
    bool init() override;
    /// The assembly row of stage 20: A in room A's main view, B in room B's, the lock in room A's
    /// zoom container (z 0, tag 88) with the A layer as its delegate. Room B's clock
    /// hands are hidden.
    static void assemble(StageComm& comm);

    Trick20A* a = nullptr;
    Trick20B* b = nullptr;
    Trick20AZoom* zoom = nullptr;
};

class Trick20ALoader : public engine::LayerLoader<Trick20A> {};
class Trick20BLoader : public engine::LayerLoader<Trick20B> {};
class Trick20AZoomLoader : public engine::LayerLoader<Trick20AZoom> {};
