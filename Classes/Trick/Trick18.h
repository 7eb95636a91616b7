#pragma once
// Stage 18: the cat door is shut by a lock of four digit buttons. The code glows on room B's
// wall in luminous paint, so it can be seen only with the light off: 6, 3, 2, 6.
//
//   Trick18          container class: reads the two layers below, never shown
//   Trick18A         room A: the cat door, its zoom button and keyhole button
//   ("ccbi/trick_18_a.ccbi") Trick18AZoom     the lock close-up, answer "6_3_2_6_"
//   ("ccbi/trick_18_a_zoom.ccbi") Trick18BOff      room B in the dark: the glowing code
//   ("ccbi/trick_18_b_off.ccbi"), added by
//                    the room container to room B's light-off overlay
#include "StageDelegates.h"
#include "Trick/kit/PictureLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class StageComm;

/// Told by the lock close-up when the lock has opened.
class Trick18ADelegate {
  public:
    virtual ~Trick18ADelegate() = default;
    virtual void Trick18ACatActionSelector() {}
};

/// Room A of stage 18: the cat door with the lock's zoom button and the keyhole button.
class Trick18A : public LockCatDoor, public Trick18ADelegate {
  public:
    static Trick18A* create() { return engine::make<Trick18A>(); }
    std::string className() const override { return "Trick18A"; }
    void Trick18ACatActionSelector() override { lockOpened(); }
};

/// Room B of stage 18 with the light off: pictures only (no members, no selectors).
class Trick18BOff : public PictureLayer {
  public:
    static Trick18BOff* create() { return engine::make<Trick18BOff>(); }
    std::string className() const override { return "Trick18BOff"; }
};

/// The lock close-up of stage 18: four buttons of digits, opened by "6_3_2_6_".
class Trick18AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "6_3_2_6_";
    static Trick18AZoom* create() { return engine::make<Trick18AZoom>(); }
    Trick18AZoom() : SymbolOrderLock(SymbolSet::digits(), kAnswer, 4) {}
    std::string className() const override { return "Trick18AZoom"; }
    void setDelegate(Trick18ADelegate* d) { delegate_ = d; }

  protected:
    void opened() override {
        if (delegate_) delegate_->Trick18ACatActionSelector();
    }

  private:
    Trick18ADelegate* delegate_ = nullptr;
};

/// Container class: reads the cat-door layer and the lock in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick18 : public engine::Layer {
  public:
    static Trick18* create() { return engine::make<Trick18>(); }
    bool init() override;
    /// The assembly row of stage 18: A in room A's main view, the lock in room A's zoom
    /// container (z 0, tag 88) with the A layer as its delegate.
    static void assemble(StageComm& comm);
    /// Adds the dark view to room B's light-off overlay (no delegate).
    static void addDarkLayers(StageComm& comm);

    Trick18A* a = nullptr;
    Trick18AZoom* zoom = nullptr;
};

class Trick18ALoader : public engine::LayerLoader<Trick18A> {};
class Trick18BOffLoader : public engine::LayerLoader<Trick18BOff> {};
class Trick18AZoomLoader : public engine::LayerLoader<Trick18AZoom> {};
