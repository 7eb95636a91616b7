#pragma once
// Room B (layout "ccbi/stage_comm_b.ccbi", custom class "RoomB"): the wall clock showing the real
// time, the poster that opens the poster close-up (RoomH), the window, the bowl and room B's
// clear control. Puzzle layers go into "mainView", close-ups into the zoom container.
//
// The clock is set on entering and every 30 seconds after, from the platform's local time;
// special stage 3 stops it at twelve o'clock.
#include "Room.h"

class RoomB : public Room {
  public:
    static RoomB* create() { return engine::make<RoomB>(); }
    std::string className() const override { return "RoomB"; }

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

    engine::Sprite* getMinuteHand() const { return minuteHand_.get(); }
    engine::Sprite* getHourHand() const { return hourHand_.get(); }
    engine::ControlButton* getHariBtn() const { return hariBtn_.get(); }
    engine::Sprite* getWindow() const { return window_.get(); }
    engine::Sprite* getBowl() const { return bowl_.get(); }
    /// The stage's cat, waiting in the open way out ("clearCat", a child of the clear control).
    engine::Sprite* getClearCat() const { return clearCat_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> minuteHand_, hourHand_;
    engine::RefPtr<engine::ControlButton> hariBtn_;
    engine::RefPtr<engine::Sprite> window_, bowl_;
    engine::RefPtr<engine::Sprite> clearCat_;
    bool clockHeld_ = false;
};

class RoomBLoader : public engine::LayerLoader<RoomB> {};
