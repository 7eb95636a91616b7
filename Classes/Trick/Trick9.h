#pragma once
// Stage 9: an iron door blocks the cat door. In its close-up the player pushes it with the finger,
// one push per touch, in the order right, down, right, up; then it vanishes and the doorway is
// open. The moves are told by the "advert" along the bottom of the screen: in this stage the real
// banner is hidden and an imitation takes its place, which shows its other picture when touched.
//
//   Trick9        container class: reads the room-A layer and the close-up, never shown
//   Trick9A       room A: the iron door and the button that opens its close-up
//   ("ccbi/trick_9_a.ccbi") Trick9AZoom   close-up with the sliding iron door
//   ("ccbi/trick_9_a_zoom.ccbi") Trick9Banner  the imitation banner, on the room container
//   ("ccbi/trick_9_bar.ccbi")
#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/CatDoorLayer.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class StageComm;

/// Told by the close-up when the iron door has been pushed the right way.
class Trick9ADelegate {
  public:
    virtual ~Trick9ADelegate() = default;
    virtual void Trick9ACatActionSelector() {}
};

/// Room A of stage 9. There is no keyhole: once the iron door has gone, the way out is open.
class Trick9A : public CatDoorLayer, public Trick9ADelegate {
  public:
    static Trick9A* create() { return engine::make<Trick9A>(); }
    std::string className() const override { return "Trick9A"; }

    /// Opens the iron door's close-up (room A, tag 88).
    void onZoomControl(engine::Ref* sender);
    /// The door was pushed the right way: the cat reacts and the way out opens 0.8 s later.
    /// Without a room container nothing happens.
    void Trick9ACatActionSelector() override;
    /// Hides the iron door and its button, shows the way out and closes the close-up.
    void trickClearSelector();

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;
};

/// The close-up with the iron door. Every move event of a touch slides the door one fixed step
/// in the drag's direction (never by the finger's distance); lifting the finger judges where
/// the door got to as one push and springs it back home.
///
/// Layout contract: the door's home x is 0 in its parent (the horizontal limits and thresholds
/// are absolute x positions); the vertical ones are relative to the home position.
class Trick9AZoom : public LayoutLayer {
  public:
    enum Direction { None = 0, Right = 1, Left = 2, Down = 3, Up = 4 };

    static constexpr float kStep = 30;             // points per move event
    static constexpr float kDecide = 20;           // finger travel that picks the direction
    static constexpr float kLimitX = 1300.0f / 3;  // the door moves while |x| is below this
    static constexpr float kLimitY = 1100.0f / 3;  // ... and |y - home.y| below this
    static constexpr float kPushX = 2600.0f / 9;   // a push counts beyond this x ...
    static constexpr float kPushY = 2200.0f / 9;   // ... or this far above or below home

    static Trick9AZoom* create() { return engine::make<Trick9AZoom>(); }
    std::string className() const override { return "Trick9AZoom"; }
    void setDelegate(Trick9ADelegate* d) { delegate_ = d; }

    engine::Sprite* getIronDoor() const { return ironDoor_.get(); }
    engine::Vec2 getHome() const { return home_; }
    int getDirection() const { return direction_; }
    int getProgress() const { return progress_; }
    bool isSoundReady() const { return soundReady_; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

  private:
    /// Which push the door's position makes for the drag's direction (None when too short).
    int judgePush(engine::Vec2 p) const;

    engine::RefPtr<engine::Sprite> ironDoor_;
    engine::Vec2 home_{0, 0};
    engine::Vec2 begin_{0, 0};
    engine::Vec2 last_{0, 0};
    int direction_ = None;
    int progress_ = 0;
    bool soundReady_ = true;
    Trick9ADelegate* delegate_ = nullptr;
};

/// The imitation banner: a menu item whose tag says which picture it shows (0 the plain one,
/// 1 the other); each touch swaps them. It lies on the room container, above the rooms, so it
/// steps aside (hidden, taking no touch) while the hint card is open, which it would cover.
class Trick9Banner : public LayoutLayer {
  public:
    static constexpr const char* kPicture = "ccbResources/item/abc_banner1.jpg";
    static constexpr const char* kOtherPicture = "ccbResources/item/abc_banner1a.jpg";

    static Trick9Banner* create() { return engine::make<Trick9Banner>(); }
    std::string className() const override { return "Trick9Banner"; }

    void onImitatedBanner(engine::Ref* sender);

    engine::MenuItem* getImitatedBanner() const { return banner_.get(); }

    void onEnter() override;
    void onExit() override;
    /// Hidden while room A's hint card is shown, shown otherwise.
    void update(float dt) override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;

  private:
    engine::RefPtr<engine::MenuItem> banner_;
};

/// Container class: reads the room-A layer and the close-up in order and keeps their roots
/// (without owning them) until the room container has placed them.
class Trick9 : public engine::Layer {
  public:
    static Trick9* create() { return engine::make<Trick9>(); }
    bool init() override;
    /// The assembly row of stage 9: hides the real banner, puts A in room A's main view, the
    /// imitation banner on the room container and the close-up in room A's zoom container
    /// (z 0, tag 88) with the A layer as its delegate.
    static void assemble(StageComm& comm);

    Trick9A* a = nullptr;
    Trick9AZoom* zoom = nullptr;
};

class Trick9ALoader : public engine::LayerLoader<Trick9A> {};
class Trick9AZoomLoader : public engine::LayerLoader<Trick9AZoom> {};
class Trick9BannerLoader : public engine::LayerLoader<Trick9Banner> {};
