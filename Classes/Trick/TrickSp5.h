#pragma once
// Special stage 5: the cat door is shut by a lock of four digit wheels, and the plate above the
// wheels shows four banknotes, smallest first: 1000, 2000, 5000, 10000. Four banknotes lie about
// the rooms, each printed with a number in secret ink that only shows when the note is looked at
// from underneath (the phone held with its screen facing the floor). Read from smallest to
// largest they give the code 8, 1, 3, 9.
//
//   TrickSp5             container class: reads the nine layers below, never shown
//   TrickSp5A            room A: the cat door (zoom button, the lock), the rack's two drawers
//                        (a card in the top one tells how to read the ink; the 1000 note lies in
//                        the bottom one, zoom button tag 1) ("ccbi/trick_sp_5_a.ccbi")
//   TrickSp5B            room B: the 2000 note on the windowsill (tag 2) and the cat bank on the
//                        floor (tag 3, room B's close-up) ("ccbi/trick_sp_5_b.ccbi")
//   TrickSp5H            on the poster close-up: the 5000 note tucked behind the poster
//                        ("ccbi/trick_sp_5_h.ccbi")
//   TrickSp5AZoom        the lock close-up, answer "8_1_3_9_" ("ccbi/trick_sp_5_a_zoom.ccbi")
//   TrickSp5AZoomSenen   the 1000 note up close ("ccbi/trick_sp_5_a_zoom_senen.ccbi")
//   TrickSp5BZoom        the cat bank up close, a 10000 note in its slot
//   ("ccbi/trick_sp_5_b_zoom.ccbi") TrickSp5BZoom1Manen  the 10000 note up close
//   ("ccbi/trick_sp_5_b_zoom_1manen.ccbi") TrickSp5BZoom5Senen  the 5000 note up close
//   ("ccbi/trick_sp_5_b_zoom_5senen.ccbi") TrickSp5BZoom2Senen  the 2000 note up close
//   ("ccbi/trick_sp_5_b_zoom_2senen.ccbi")
//
// Close-ups: room A 88 the lock, 188 the 1000 note; room B 88 the bank, 188 the 2000 note, 288
// the 5000 note, 388 the 10000 note. All six lie at z 10 in their zoom containers, above the
// dimmed snapshot of the room they are drawn over: room B's is taken when the stage is built,
// room A's the first time the 1000 note is opened.
#include "CloseUpTags.h"
#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "Trick/kit/TiltInput.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

class StageComm;

/// Told by the lock close-up when the lock has opened.
class TrickSp5ADelegate {
  public:
    virtual ~TrickSp5ADelegate() = default;
    virtual void TrickSp5ACatActionSelector() {}
};

/// Room A of special stage 5: the cat door with the lock's zoom button ("zoomControl"), the
/// keyhole button, the rack's two drawers ("rackOpenTop", "rackOpenBottom" are their open
/// pictures; the buttons keep the drawer's state in their tag, -1 closed, 1 open) and the
/// 1000 note's zoom button (tag 1, in the bottom drawer).
class TrickSp5A : public LockCatDoor, public TrickSp5ADelegate {
  public:
    static TrickSp5A* create() { return engine::make<TrickSp5A>(); }
    std::string className() const override { return "TrickSp5A"; }
    void TrickSp5ACatActionSelector() override { lockOpened(); }

    /// A zoom button tagged 1 opens the 1000 note (188) over a snapshot of the room, taken the
    /// first time; any other tag opens the lock (88).
    void onZoomControl(engine::Ref* sender) override;
    void onRackTopBtn(engine::Ref* sender);
    void onRackBottomBtn(engine::Ref* sender);

    engine::Sprite* getRackOpenTop() const { return rackOpenTop_.get(); }
    engine::Sprite* getRackOpenBottom() const { return rackOpenBottom_.get(); }
    /// Room A's backdrop; nullptr until the 1000 note is first opened.
    engine::RenderTexture* getSnapshot() const { return snapshot_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    void toggleRack(engine::Ref* sender, engine::Sprite* openPicture, const char* what);
    engine::RefPtr<engine::Sprite> rackOpenTop_, rackOpenBottom_;
    engine::RefPtr<engine::RenderTexture> snapshot_;
    bool snapshotTaken_ = false;
};

/// Room B of special stage 5: zoom buttons tagged 2 (the 2000 note, 188) and 3 or 4 (the cat
/// bank, 88). Takes room B's snapshot when it enters the scene. Binds no members.
class TrickSp5B : public PuzzleLayer {
  public:
    static TrickSp5B* create() { return engine::make<TrickSp5B>(); }
    std::string className() const override { return "TrickSp5B"; }

    void onEnter() override;
    void onZoomControl(engine::Ref* sender);
    /// The close-up tag a zoom button's tag stands for: 2 the 2000 note (188), anything else the
    /// bank (88).
    static int closeUpTagFor(int buttonTag);
    /// Room B's backdrop (made when the stage is built; nullptr without render targets).
    engine::RenderTexture* getSnapshot() const { return snapshot_.get(); }

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::RenderTexture> snapshot_;
    bool snapshotTaken_ = false;
};

/// A layer of room B's zoom side whose one button ("onZoomControl") goes on to a further
/// close-up of room B: the close-up open now is put away (the item bar keeps its back button),
/// and the further one is shown without the cat.
class MoreZoomLayer : public PuzzleLayer {
  public:
    void onZoomControl(engine::Ref* sender);

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  protected:
    /// The further close-up's tag in room B's zoom container.
    virtual int nextTag() const = 0;
};

/// Room B's close-up: the cat bank, a 10000 note rolled up in its slot (opens 388).
class TrickSp5BZoom : public MoreZoomLayer {
  public:
    static TrickSp5BZoom* create() { return engine::make<TrickSp5BZoom>(); }
    std::string className() const override { return "TrickSp5BZoom"; }

  protected:
    int nextTag() const override { return closeup::kFourth; }
};

/// On the poster close-up: a 5000 note tucked behind the poster (opens 288).
class TrickSp5H : public MoreZoomLayer {
  public:
    static TrickSp5H* create() { return engine::make<TrickSp5H>(); }
    std::string className() const override { return "TrickSp5H"; }

  protected:
    int nextTag() const override { return closeup::kThird; }
};

/// The lock close-up of special stage 5: four digit wheels, opened by "8_1_3_9_".
class TrickSp5AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "8_1_3_9_";
    static TrickSp5AZoom* create() { return engine::make<TrickSp5AZoom>(); }
    TrickSp5AZoom() : SymbolOrderLock(SymbolSet::digits(), kAnswer, 4) {}
    std::string className() const override { return "TrickSp5AZoom"; }
    void setDelegate(TrickSp5ADelegate* d) { delegate_ = d; }

  protected:
    void opened() override {
        if (delegate_) delegate_->TrickSp5ACatActionSelector();
    }

  private:
    TrickSp5ADelegate* delegate_ = nullptr;
};

/// A banknote up close. Its number ("number", a sprite) is printed in secret ink: while the
/// close-up is shown the note takes the accelerometer and, every frame, fades the number in
/// while the screen faces the floor (z above 0.7): opacity (z - 0.4) x 150, else 0.
class BanknoteCloseUp : public LayoutLayer {
  public:
    static constexpr float kFaceDown = 0.7f;

    bool init() override;
    /// The per-frame tick (the elapsed time is not used).
    void aUpdate(float dt);
    void didAccelerate(const engine::Acceleration& a) override;
    /// The number's opacity for a sample's z.
    static int inkOpacity(float z);

    engine::Sprite* getNumber() const { return number_.get(); }
    const TiltInput& sample() const { return sample_; }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

  protected:
    /// Whether each sample is written to the log.
    virtual bool logsSamples() const { return false; }

  private:
    engine::RefPtr<engine::Sprite> number_;
    TiltInput sample_;
};

/// The 1000 note (room A, 188); it writes every sample to the log.
class TrickSp5AZoomSenen : public BanknoteCloseUp {
  public:
    static TrickSp5AZoomSenen* create() { return engine::make<TrickSp5AZoomSenen>(); }
    std::string className() const override { return "TrickSp5AZoomSenen"; }

  protected:
    bool logsSamples() const override { return true; }
};

/// The 2000 note (room B, 188).
class TrickSp5BZoom2Senen : public BanknoteCloseUp {
  public:
    static TrickSp5BZoom2Senen* create() { return engine::make<TrickSp5BZoom2Senen>(); }
    std::string className() const override { return "TrickSp5BZoom2Senen"; }
};

/// The 5000 note (room B, 288).
class TrickSp5BZoom5Senen : public BanknoteCloseUp {
  public:
    static TrickSp5BZoom5Senen* create() { return engine::make<TrickSp5BZoom5Senen>(); }
    std::string className() const override { return "TrickSp5BZoom5Senen"; }
};

/// The 10000 note (room B, 388).
class TrickSp5BZoom1Manen : public BanknoteCloseUp {
  public:
    static TrickSp5BZoom1Manen* create() { return engine::make<TrickSp5BZoom1Manen>(); }
    std::string className() const override { return "TrickSp5BZoom1Manen"; }
};

/// Container class: reads the stage's nine layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class TrickSp5 : public engine::Layer {
  public:
    static TrickSp5* create() { return engine::make<TrickSp5>(); }
    bool init() override;
    /// The assembly row of special stage 5: A and B in their rooms' main views, the poster's
    /// layer on the poster close-up, the six close-ups in their zoom containers (raised to z 10
    /// once all are in), the delegates wired.
    static void assemble(StageComm& comm);
    /// Puts a dimmed snapshot of the screen (the hand pointer left out) into a zoom container:
    /// the picture at z 1, then a black layer of alpha 200 at `shadeZ`. nullptr (and nothing
    /// added but the shade) when the screen cannot be captured.
    static engine::RenderTexture* addBackdrop(StageComm* comm, engine::Layer* zoom, int shadeZ);

    static constexpr int kCloseUpZ = 10;

    TrickSp5A* a = nullptr;
    TrickSp5B* b = nullptr;
    TrickSp5H* h = nullptr;
    TrickSp5AZoom* zoom = nullptr;
    TrickSp5AZoomSenen* senen = nullptr;
    TrickSp5BZoom* bZoom = nullptr;
    TrickSp5BZoom1Manen* ichiManen = nullptr;
    TrickSp5BZoom5Senen* goSenen = nullptr;
    TrickSp5BZoom2Senen* niSenen = nullptr;
};

class TrickSp5ALoader : public engine::LayerLoader<TrickSp5A> {};
class TrickSp5BLoader : public engine::LayerLoader<TrickSp5B> {};
class TrickSp5HLoader : public engine::LayerLoader<TrickSp5H> {};
class TrickSp5AZoomLoader : public engine::LayerLoader<TrickSp5AZoom> {};
class TrickSp5AZoomSenenLoader : public engine::LayerLoader<TrickSp5AZoomSenen> {};
class TrickSp5BZoomLoader : public engine::LayerLoader<TrickSp5BZoom> {};
class TrickSp5BZoom1ManenLoader : public engine::LayerLoader<TrickSp5BZoom1Manen> {};
class TrickSp5BZoom5SenenLoader : public engine::LayerLoader<TrickSp5BZoom5Senen> {};
class TrickSp5BZoom2SenenLoader : public engine::LayerLoader<TrickSp5BZoom2Senen> {};
