#pragma once
// Stage 7: the cat door is shut by a lock of four picture buttons. Room B's toy shelf shows,
// left to right, the order the toys belong in: teaser wand, ball, cat food, cap.
//
//   Trick7          container class: reads the three layers below, never shown
//   Trick7A         room A: the cat door, its zoom button and keyhole button
//   ("ccbi/trick_7_a.ccbi") Trick7B         room B: the toy shelf with the four toys in their order
//   ("ccbi/trick_7_b.ccbi") Trick7AZoom     the lock close-up, answer "3_6_1_5_"
//   ("ccbi/trick_7_a_zoom.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/PictureLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class StageComm;

/// Told by the lock close-up when the lock has opened.
class Trick7ADelegate {
  public:
    virtual ~Trick7ADelegate() = default;
    virtual void Trick7ACatActionSelector() {}
};

/// Room A of stage 7: the cat door with the lock's zoom button and the keyhole button.
class Trick7A : public LockCatDoor, public Trick7ADelegate {
  public:
    static Trick7A* create() { return engine::make<Trick7A>(); }
    std::string className() const override { return "Trick7A"; }
    void Trick7ACatActionSelector() override { lockOpened(); }
};

/// Room B of stage 7: pictures only (no members, no selectors).
class Trick7B : public PictureLayer {
  public:
    static Trick7B* create() { return engine::make<Trick7B>(); }
    std::string className() const override { return "Trick7B"; }
};

/// The lock close-up of stage 7: four buttons of cat things (food, fish, teaser wand, mouse, cap,
/// ball), opened by "3_6_1_5_".
class Trick7AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "3_6_1_5_";
    static Trick7AZoom* create() { return engine::make<Trick7AZoom>(); }
    Trick7AZoom() : SymbolOrderLock(SymbolSet::stage7Pictures(), kAnswer, 4) {}
    std::string className() const override { return "Trick7AZoom"; }
    void setDelegate(Trick7ADelegate* d) { delegate_ = d; }

  protected:
    void opened() override {
        if (delegate_) delegate_->Trick7ACatActionSelector();
    }

  private:
    Trick7ADelegate* delegate_ = nullptr;
};

/// Container class: reads the stage's three layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick7 : public engine::Layer {
  public:
    static Trick7* create() { return engine::make<Trick7>(); }
    bool init() override;
    /// The assembly row of stage 7: A in room A's main view, B in room B's, the lock in room A's
    /// zoom container (z 0, tag 88) with the A layer as its delegate.
    static void assemble(StageComm& comm);

    Trick7A* a = nullptr;
    Trick7B* b = nullptr;
    Trick7AZoom* zoom = nullptr;
};

class Trick7ALoader : public engine::LayerLoader<Trick7A> {};
class Trick7BLoader : public engine::LayerLoader<Trick7B> {};
class Trick7AZoomLoader : public engine::LayerLoader<Trick7AZoom> {};
