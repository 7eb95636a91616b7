#pragma once
// Stage 8: the cat door is shut by a lock of four digit buttons under four cat faces. Room B's
// blackboard keeps the score of the mice each of those cats caught: 2, 1, 7 and 8.
//
//   Trick8          container class: reads the three layers below, never shown
//   Trick8A         room A: the cat door, its zoom button and keyhole button
//   ("ccbi/trick_8_a.ccbi") Trick8B         room B: the blackboard with the cats' mouse score
//   ("ccbi/trick_8_b.ccbi") Trick8AZoom     the lock close-up, answer "2_1_7_8_"
//   ("ccbi/trick_8_a_zoom.ccbi")
#include "StageDelegates.h"
#include "Trick/kit/PictureLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class StageComm;

/// Told by the lock close-up when the lock has opened.
class Trick8ADelegate {
  public:
    virtual ~Trick8ADelegate() = default;
    virtual void Trick8ACatActionSelector() {}
};

/// Room A of stage 8: the cat door with the lock's zoom button and the keyhole button.
class Trick8A : public LockCatDoor, public Trick8ADelegate {
  public:
    static Trick8A* create() { return engine::make<Trick8A>(); }
    std::string className() const override { return "Trick8A"; }
    void Trick8ACatActionSelector() override { lockOpened(); }
};

/// Room B of stage 8: pictures only (no members, no selectors).
class Trick8B : public PictureLayer {
  public:
    static Trick8B* create() { return engine::make<Trick8B>(); }
    std::string className() const override { return "Trick8B"; }
};

/// The lock close-up of stage 8: four buttons of digits, opened by "2_1_7_8_".
class Trick8AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "2_1_7_8_";
    static Trick8AZoom* create() { return engine::make<Trick8AZoom>(); }
    Trick8AZoom() : SymbolOrderLock(SymbolSet::digits(), kAnswer, 4) {}
    std::string className() const override { return "Trick8AZoom"; }
    void setDelegate(Trick8ADelegate* d) { delegate_ = d; }

  protected:
    void opened() override {
        if (delegate_) delegate_->Trick8ACatActionSelector();
    }

  private:
    Trick8ADelegate* delegate_ = nullptr;
};

/// Container class: reads the stage's three layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick8 : public engine::Layer {
  public:
    static Trick8* create() { return engine::make<Trick8>(); }
    bool init() override;
    /// The assembly row of stage 8: A in room A's main view, B in room B's, the lock in room A's
    /// zoom container (z 0, tag 88) with the A layer as its delegate.
    static void assemble(StageComm& comm);

    Trick8A* a = nullptr;
    Trick8B* b = nullptr;
    Trick8AZoom* zoom = nullptr;
};

class Trick8ALoader : public engine::LayerLoader<Trick8A> {};
class Trick8BLoader : public engine::LayerLoader<Trick8B> {};
class Trick8AZoomLoader : public engine::LayerLoader<Trick8AZoom> {};
