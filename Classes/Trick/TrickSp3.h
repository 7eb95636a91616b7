#pragma once
// Special stage 3: the cat door is shut by a lock of four digit wheels, and the code is written
// in the stars. Room B's wall clock stands still at noon; each tap on it moves the hour hand on by
// an hour. From five o'clock to eleven it is night: the window darkens, and the view from it shows
// four constellations that read 3, 9, 8, 2. By day the view shows only a note on the sill.
//
//   TrickSp3              container class: reads the five layers below, never shown
//   TrickSp3A             room A: the cat door, the lock's zoom button and the keyhole button
//                         ("ccbi/trick_sp_3_a.ccbi")
//   TrickSp3B             room B: the clock button, the window's zoom button and the night window
//                         ("ccbi/trick_sp_3_b.ccbi")
//   TrickSp3AZoom         the lock close-up, answer "3_9_8_2_" ("ccbi/trick_sp_3_a_zoom.ccbi")
//   TrickSp3BZoomDay      the view from the window by day, pictures only
//                         ("ccbi/trick_sp_3_b_zoom_day.ccbi"), room B's close-up 88
//   TrickSp3BZoomNight    the view by night, pictures only ("ccbi/trick_sp_3_b_zoom_night.ccbi"),
//                         room B's close-up 188
#include <string>

#include "CloseUpTags.h"
#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/PictureLayer.h"
#include "Trick/kit/PuzzleLayer.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

/// Told by the lock close-up when the lock has opened.
class TrickSp3ADelegate {
  public:
    virtual ~TrickSp3ADelegate() = default;
    virtual void TrickSp3ACatActionSelector() {}
};

/// Room A of special stage 3: the cat door with the lock's zoom button and the keyhole button.
class TrickSp3A : public LockCatDoor, public TrickSp3ADelegate {
  public:
    static TrickSp3A* create() { return engine::make<TrickSp3A>(); }
    std::string className() const override { return "TrickSp3A"; }
    void TrickSp3ACatActionSelector() override { lockOpened(); }
    /// Always the lock (close-up 88).
    void onZoomControl(engine::Ref* sender) override;
};

/// Room B of special stage 3: the clock that the player turns by the hour, the window that shows
/// the night sky while the hour hand stands in the night hours, and the window's zoom button.
/// Member: "windowNight" (sprite). Control selectors: "onClock", "onZoomControl".
class TrickSp3B : public PuzzleLayer {
  public:
    static TrickSp3B* create() { return engine::make<TrickSp3B>(); }
    TrickSp3B();
    std::string className() const override { return "TrickSp3B"; }

    void onEnter() override;

    /// Moves the hour hand on by an hour (through the room container) and checks day or night.
    void onClock(engine::Ref* sender);
    /// Opens room B's close-up: the night view (188) at night, the day view (88) by day.
    void onZoomControl(engine::Ref* sender);
    /// Reads the hour hand: night from five to eleven o'clock; shows the night window then.
    void checkNightOrDay();

    /// Whether an hour-hand rotation (truncated to whole degrees) stands in the night hours.
    static bool isNightRotation(int rotation) { return rotation < kDayFrom || rotation > kDayTo; }
    /// Hour-hand rotations of the day: twelve (235) to four o'clock (355).
    static constexpr int kDayFrom = 235;
    static constexpr int kDayTo = 355;
    /// Room B's close-up tags of the two views.
    static constexpr int kDayTag = closeup::kFirst;
    static constexpr int kNightTag = closeup::kSecond;

    bool isNight() const { return isNight_; }
    engine::Sprite* getWindowNight() const { return windowNight_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    bool isNight_ = false;
    engine::RefPtr<engine::Sprite> windowNight_;
};

/// The lock close-up of special stage 3: four digit wheels, opened by "3_9_8_2_".
class TrickSp3AZoom : public SymbolOrderLock {
  public:
    static constexpr const char* kAnswer = "3_9_8_2_";
    static TrickSp3AZoom* create() { return engine::make<TrickSp3AZoom>(); }
    TrickSp3AZoom() : SymbolOrderLock(SymbolSet::digits(), kAnswer, 4) {}
    std::string className() const override { return "TrickSp3AZoom"; }
    void setDelegate(TrickSp3ADelegate* d) { delegate_ = d; }

  protected:
    void opened() override {
        if (delegate_) delegate_->TrickSp3ACatActionSelector();
    }

  private:
    TrickSp3ADelegate* delegate_ = nullptr;
};

/// The view from room B's window by day (room B, close-up 88).
class TrickSp3BZoomDay : public PictureLayer {
  public:
    static TrickSp3BZoomDay* create() { return engine::make<TrickSp3BZoomDay>(); }
    std::string className() const override { return "TrickSp3BZoomDay"; }
};

/// The view from room B's window by night, with the code in the stars (room B, close-up 188).
class TrickSp3BZoomNight : public PictureLayer {
  public:
    static TrickSp3BZoomNight* create() { return engine::make<TrickSp3BZoomNight>(); }
    std::string className() const override { return "TrickSp3BZoomNight"; }
};

/// Container class: reads the stage's five layout files in order and keeps their roots
/// (without owning them) until the room container has placed them.
class TrickSp3 : public engine::Layer {
  public:
    static TrickSp3* create() { return engine::make<TrickSp3>(); }
    bool init() override;
    /// The assembly row of special stage 3: A and B in their rooms' main views; the lock in room
    /// A's zoom container (z 0, tag 88) with the A layer as its delegate; the day view (tag 88)
    /// and the night view (tag 188) in room B's.
    static void assemble(StageComm& comm);

    TrickSp3A* a = nullptr;
    TrickSp3B* b = nullptr;
    TrickSp3AZoom* zoom = nullptr;
    TrickSp3BZoomDay* bZoomDay = nullptr;
    TrickSp3BZoomNight* bZoomNight = nullptr;
};

class TrickSp3ALoader : public engine::LayerLoader<TrickSp3A> {};
class TrickSp3BLoader : public engine::LayerLoader<TrickSp3B> {};
class TrickSp3AZoomLoader : public engine::LayerLoader<TrickSp3AZoom> {};
class TrickSp3BZoomDayLoader : public engine::LayerLoader<TrickSp3BZoomDay> {};
class TrickSp3BZoomNightLoader : public engine::LayerLoader<TrickSp3BZoomNight> {};
