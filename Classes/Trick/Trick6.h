#pragma once
// Stage 6: a panel of nine paw marks on the cat door opens a close-up; joining marks 1, 2, 3,
// 5, 7, 8 and 9 in one stroke (a Z through the three-by-three grid) unlocks the door. A light
// band follows the finger from the last mark reached and joins the marks reached. With the light
// off, room B shows the Z glowing on the wall.
//
//   Trick6        container class: reads the two layers below, never shown
//   Trick6A       room A: the door, the panel that opens the close-up ("ccbi/trick_6_a.ccbi")
//   Trick6AZoom   close-up with the nine marks ("ccbi/trick_6_a_zoom.ccbi")
//   Trick6BOff    room B's picture seen only in the dark ("ccbi/trick_6_b_off.ccbi")
#include <string>
#include <vector>

#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/CatDoorLayer.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

/// Told by the mark close-up when the right stroke has been drawn.
class Trick6ADelegate {
  public:
    virtual ~Trick6ADelegate() = default;
    virtual void Trick6ACatActionSelector() {}
};

/// Room A of stage 6. The keyhole's touch area stays hidden until the stroke is solved, and
/// lies on the keyhole so that it goes away with it once the door is open.
class Trick6A : public CatDoorLayer, public Trick6ADelegate {
  public:
    static Trick6A* create() { return engine::make<Trick6A>(); }
    std::string className() const override { return "Trick6A"; }

    /// Opens the mark close-up (room A, tag 88).
    void onZoomControl(engine::Ref* sender);
    /// Opens the door (only reachable once unlocked).
    void onCatKeyHole(engine::Ref* sender);
    /// The stroke was right: the cat reacts and the door unlocks 0.8 seconds later.
    void Trick6ACatActionSelector() override;
    /// Shows the unlocked keyhole and its touch area, hides the panel's, closes the close-up.
    void trickClearSelector();

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;
};

/// The close-up with the nine marks. Each touch is one stroke: the marks reached are recorded
/// in order ("1_2_3_..."), and lifting the finger judges the stroke and resets every mark.
/// Hit areas are in the close-up's own coordinates, which are the screen's (it lies at the
/// origin).
class Trick6AZoom : public LayoutLayer {
  public:
    static constexpr const char* kAnswer = "1_2_3_5_7_8_9_";
    static constexpr float kBandHeight = 20;

    static Trick6AZoom* create() { return engine::make<Trick6AZoom>(); }
    std::string className() const override { return "Trick6AZoom"; }
    void setDelegate(Trick6ADelegate* d) { delegate_ = d; }

    /// The mark's hit area: centred on its position, its size cut to whole points.
    static engine::Rect getMarkRect(const engine::Node* mark);
    /// Records the first mark (1 to 9) under a 7 x 7 touch square at `p`, if it is new in this
    /// stroke, and lays the band's segment to it.
    void checkMarkTouch(engine::Vec2 p);

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatKeyHole() const { return catKeyHole_.get(); }
    /// Mark 1..9 (nullptr otherwise).
    engine::Sprite* getMark(int n) const {
        return n >= 1 && n <= 9 ? marks_[n - 1].get() : nullptr;
    }
    engine::Rect getMarkArea(int n) const {
        return n >= 1 && n <= 9 ? markRects_[n - 1] : engine::Rect();
    }
    const std::vector<std::string>& getTrace() const { return trace_; }
    engine::ColorLayer* getBand() const { return band_.get(); }
    engine::Layer* getSegments() const { return segments_.get(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

  private:
    static void loadMarkAtlas();
    /// Points the node (anchored at its left middle) from `from` to `to`.
    static void stretch(engine::Node* bar, engine::Vec2 from, engine::Vec2 to);

    engine::RefPtr<engine::Sprite> catDoor_, catKeyHole_;
    engine::RefPtr<engine::Sprite> marks_[9];
    engine::Rect markRects_[9];
    std::vector<std::string> trace_;
    engine::Vec2 start_;
    engine::RefPtr<engine::ColorLayer> band_;
    engine::RefPtr<engine::Layer> segments_;
    Trick6ADelegate* delegate_ = nullptr;
};

/// Room B's picture in the dark: only drawn while the light is off (on the room's light-off
/// overlay). Binds nothing.
class Trick6BOff : public LayoutLayer {
  public:
    static Trick6BOff* create() { return engine::make<Trick6BOff>(); }
    std::string className() const override { return "Trick6BOff"; }
};

/// Container class: reads the room-A layer and the close-up in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick6 : public engine::Layer {
  public:
    static Trick6* create() { return engine::make<Trick6>(); }
    bool init() override;
    /// The assembly row of stage 6: A in room A's main view, the close-up in room A's zoom
    /// container (z 0, tag 88) with the A layer as its delegate.
    static void assemble(StageComm& comm);
    /// Puts the dark-only picture on room B's light-off overlay.
    static void addDarkLayers(StageComm& comm);

    Trick6A* a = nullptr;
    Trick6AZoom* zoom = nullptr;
};

class Trick6ALoader : public engine::LayerLoader<Trick6A> {};
class Trick6AZoomLoader : public engine::LayerLoader<Trick6AZoom> {};
class Trick6BOffLoader : public engine::LayerLoader<Trick6BOff> {};
