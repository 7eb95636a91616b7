#pragma once
// Room B (layout "ccbi/stage_comm_b.ccbi", custom class "RoomB"): the wall clock showing the real
// time, the poster that opens the poster close-up (RoomH), the window, the bowl and room B's
// clear control. Puzzle layers go into "mainView", close-ups into the zoom container.
//
// The clock is set on entering and every 30 seconds after, from the platform's local time;
// special stage 3 stops it at twelve o'clock.
#include "StageDelegates.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class RoomB : public engine::Layer, public engine::MemberAssigner, public engine::SelectorResolver {
  public:
    static RoomB* create() { return engine::make<RoomB>(); }
    std::string className() const override { return "RoomB"; }
    void setDelegate(RoomDelegate* d) { delegate_ = d; }

    /// Minute hand m * 6 + 130 degrees; hour hand (h mod 12) * 30 + 235, plus 15 from half past.
    void updateClockRotate();
    /// The rotations the clock shows at hour (0..23) and minute.
    static float minuteHandRotation(int minute);
    static float hourHandRotation(int hour, int minute);
    /// Stops the clock following the time of day and shows the given rotations from now on (a
    /// stage whose puzzle turns the clock by hand).
    void holdClock(float minuteRotation, float hourRotation);

    void onHarigami(engine::Ref* sender);

    void onEnter() override;

    engine::Layer* getMainView() const { return mainView_.get(); }
    engine::Sprite* getBg() const { return bg_.get(); }
    engine::Sprite* getMinuteHand() const { return minuteHand_.get(); }
    engine::Sprite* getHourHand() const { return hourHand_.get(); }
    engine::ControlButton* getHariBtn() const { return hariBtn_.get(); }
    engine::Sprite* getWindow() const { return window_.get(); }
    engine::Sprite* getBowl() const { return bowl_.get(); }
    engine::ControlButton* getClearControl() const { return clearControl_.get(); }
    /// The stage's cat, waiting in the open way out ("clearCat", a child of the clear control).
    engine::Sprite* getClearCat() const { return clearCat_.get(); }

    void setZoomContainer(engine::Layer* n) { zoom_ = n; }
    engine::Layer* getZoomContainer() const { return zoom_.get(); }
    void setZoomLightOff(engine::Node* n) { zoomLightOff_ = n; }
    engine::Node* getZoomLightOff() const { return zoomLightOff_.get(); }
    void setMainLightOff(engine::Node* n) { mainLightOff_ = n; }
    engine::Node* getMainLightOff() const { return mainLightOff_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Layer> mainView_;
    engine::RefPtr<engine::Sprite> bg_, minuteHand_, hourHand_;
    engine::RefPtr<engine::ControlButton> hariBtn_;
    engine::RefPtr<engine::Sprite> window_, bowl_;
    engine::RefPtr<engine::ControlButton> clearControl_;
    engine::RefPtr<engine::Sprite> clearCat_;
    engine::RefPtr<engine::Layer> zoom_;
    engine::RefPtr<engine::Node> zoomLightOff_, mainLightOff_;
    RoomDelegate* delegate_ = nullptr;
    bool clockHeld_ = false;
};

class RoomBLoader : public engine::LayerLoader<RoomB> {};
