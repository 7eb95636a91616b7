// Rooms and the room container: the wall clock, the hour hand's wrap, the light switch and its
// overlays, the rack drawers, and closing close-ups.
#include "StageTestEnv.h"
#include "engine/ControlButton.h"

namespace {

// Checks the rooms through the container that holds them, partly by tapping buttons as a player
// would and partly by calling the container directly. Results are read from node visibility,
// rotation, scale and tags. On the light switch and the drawer buttons the tag is the state: 1 and
// 0 for light on and off, 1 and -1 for a drawer open and shut.
class StageRooms : public StageTestEnv {
  protected:
    // Gives null when no button below `root` has the selector.
    engine::ControlButton* button(engine::Node* root, const std::string& selector) {
        return dynamic_cast<engine::ControlButton*>(
            testsupport::Harness::find(root, [&](engine::Node* n) {
                auto* b = dynamic_cast<engine::ControlButton*>(n);
                return b && b->selectorName() == selector;
            }));
    }
    // The five nodes that one light switch must show and hide together: two each in rooms A and B,
    // one in room H.
    std::vector<engine::Node*> overlays() const {
        return {comm()->getRoomA()->getMainLightOff(), comm()->getRoomA()->getZoomLightOff(),
                comm()->getRoomB()->getMainLightOff(), comm()->getRoomB()->getZoomLightOff(),
                comm()->getRoomH()->getLightOff()};
    }
};

TEST_F(StageRooms, ClockFormula) {
    struct Case {
        int hour, minute;
        float minuteHand, hourHand;
    } cases[] = {
        {3, 40, 370, 340},   // 3:40
        {15, 10, 190, 325},  // 15:10 reads as 3 o'clock, before the half hour
        {0, 0, 130, 235},    // twelve o'clock
        {12, 30, 310, 250},  // noon and a half: +15 from the half hour
        {23, 59, 484, 580},
    };
    for (const Case& c : cases) {
        // The minute hand stands at 130 on the hour and moves 6 degrees a minute: 40 gives 130 +
        // 240 = 370. The angle isn't reduced to one turn.
        EXPECT_FLOAT_EQ(RoomB::minuteHandRotation(c.minute), c.minuteHand)
            << c.hour << ":" << c.minute;
        // The hour hand starts at 235, moves 30 for each hour past twelve and jumps 15 at the half
        // hour instead of creeping: 23:59 gives 235 + 330 + 15 = 580.
        EXPECT_FLOAT_EQ(RoomB::hourHandRotation(c.hour, c.minute), c.hourHand)
            << c.hour << ":" << c.minute;
    }
}

TEST_F(StageRooms, ClockFollowsTheLocalTimeEveryThirtySeconds) {
    ASSERT_TRUE(open(1));
    RoomB* b = comm()->getRoomB();
    // 370 and 340 are the readings for 3:40, so the test relies on the environment starting at
    // that time.
    EXPECT_FLOAT_EQ(b->getMinuteHand()->getRotation(), 370);
    EXPECT_FLOAT_EQ(b->getHourHand()->getRotation(), 340);
    engine::Platform::instance().setTimeOverride(engine::TimeOfDay{15, 10, 0});
    // One second more than the refresh interval, so the new time must have been picked up.
    h->stepSeconds(31);
    EXPECT_FLOAT_EQ(b->getMinuteHand()->getRotation(), 190);
    EXPECT_FLOAT_EQ(b->getHourHand()->getRotation(), 325);
}

TEST_F(StageRooms, SpecialStageThreeStopsTheClockAtTwelve) {
    ASSERT_TRUE(open(-3));
    RoomB* b = comm()->getRoomB();
    // Waits past a refresh, which would move a running clock off twelve.
    h->stepSeconds(31);
    EXPECT_FLOAT_EQ(b->getMinuteHand()->getRotation(), 130);
    EXPECT_FLOAT_EQ(b->getHourHand()->getRotation(), 235);
}

TEST_F(StageRooms, HourHandTurnsByThirtyAndWrapsWithinOneTurn) {
    ASSERT_TRUE(open(1));
    engine::Sprite* hand = comm()->getRoomB()->getHourHand();
    // Starts from the twelve o'clock angle, whatever time the clock showed.
    hand->setRotation(235);
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        comm()->TrickClockHourHandChangeSelector();
        seen.push_back(int(hand->getRotation()));
    }
    // The twelfth turn would reach 595, which is 235 plus a full 360, so it returns to 235. The
    // eleven before it just add 30.
    EXPECT_EQ(seen, (std::vector<int>{265, 295, 325, 355, 385, 415, 445, 475, 505, 535, 565, 235}));
}

TEST_F(StageRooms, LightSwitchTogglesEveryOverlayAndTheDarkCatAndRestoresThePicture) {
    ASSERT_TRUE(open(1));
    engine::ControlButton* sw = button(comm()->getRoomA(), "onLightBtn");
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->getTag(), 1);
    for (engine::Node* o : overlays()) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->isVisible());
    }

    h->tapNode(sw);
    EXPECT_EQ(sw->getTag(), 0);
    EXPECT_EQ(played("sounds/lightSe.mp3"), 1);
    for (engine::Node* o : overlays()) EXPECT_TRUE(o->isVisible());
    EXPECT_TRUE(comm()->getDarkCat()->isVisible());

    h->tapNode(sw);
    EXPECT_EQ(sw->getTag(), 1);
    for (engine::Node* o : overlays()) EXPECT_FALSE(o->isVisible());
    EXPECT_FALSE(comm()->getDarkCat()->isVisible());
    // Counts switches in both directions, so light off and on again makes 2, not 0.
    EXPECT_EQ(comm()->getLightToggleCount(), 2);
}

TEST_F(StageRooms, SpecialStageTwoRevealsItsDarkPartsFromTheThirdSwitchOn) {
    ASSERT_TRUE(open(-2));
    // The stage's own dark views (tag 88 in room B's two dark overlays), hidden until revealed.
    engine::Node* mainDark = comm()->getRoomB()->getMainLightOff()->getChildByTag(88);
    engine::Node* zoomDark = comm()->getRoomB()->getZoomLightOff()->getChildByTag(88);
    ASSERT_NE(mainDark, nullptr);
    ASSERT_NE(zoomDark, nullptr);
    ASSERT_FALSE(mainDark->isVisible());
    ASSERT_FALSE(zoomDark->isVisible());

    // The argument alternates between false and true, and the parts stay revealed at the fourth
    // and fifth switch: what counts is the number of switches, not the light's state.
    const bool expected[] = {false, false, true, true, true};
    for (int i = 0; i < 5; ++i) {
        comm()->RoomLightSelector(i % 2 == 1);
        EXPECT_EQ(mainDark->isVisible(), expected[i]) << "switch " << i + 1;
        EXPECT_EQ(zoomDark->isVisible(), expected[i]) << "switch " << i + 1;
    }
}

TEST_F(StageRooms, RackDrawerOpensAndASecondPressRestoresIt) {
    ASSERT_TRUE(open(1));
    RoomA* a = comm()->getRoomA();
    struct {
        const char* selector;
        engine::Sprite* picture;
    } drawers[] = {{"onRackTopBtn", a->getRackOpenTop()},
                   {"onRackBottomBtn", a->getRackOpenBottom()}};
    for (auto& d : drawers) {
        engine::ControlButton* btn = button(a, d.selector);
        ASSERT_NE(btn, nullptr) << d.selector;
        EXPECT_EQ(btn->getTag(), -1);
        EXPECT_FALSE(d.picture->isVisible());
        h->tapNode(btn);
        EXPECT_EQ(btn->getTag(), 1) << d.selector;
        EXPECT_TRUE(d.picture->isVisible()) << d.selector;
        h->tapNode(btn);
        EXPECT_EQ(btn->getTag(), -1) << d.selector;
        EXPECT_FALSE(d.picture->isVisible()) << d.selector;
    }
    // Two drawers with two presses each; shutting a drawer plays the same sound as opening it.
    EXPECT_EQ(played("sounds/rackOpenSe.mp3"), 4);
}

TEST_F(StageRooms, ClosingWithAnUnknownZoomRoomClosesInRoomB) {
    ASSERT_TRUE(open(1));
    // The next button is in room B, so the room is changed first.
    h->tapNode(ui()->getChangeRoomButton());
    RoomB* b = comm()->getRoomB();
    h->tapNode(b->getHariBtn());
    EXPECT_TRUE(comm()->getRoomH()->isDrawn());
    EXPECT_FALSE(b->getMainView()->isVisible());
    // The close-up in room H has zoom tag 99 and shows the cat at full scale; closing brings it
    // back to 0.65.
    EXPECT_EQ(stage->getZoomTag(), 99);
    EXPECT_FLOAT_EQ(comm()->getCatFigure()->getScale(), 1.0f);

    for (int room : {0, 3, -1}) {
        // Each round sets up an open close-up by hand, because the round before closed it. Only 1
        // and 2 are left out of the room numbers, as the fallback is for values outside them.
        stage->setZoomRoom(room);
        b->getZoomContainer()->setVisible(true);
        comm()->getRoomH()->setVisible(true);
        b->getMainView()->setVisible(false);
        comm()->closeZoom();
        EXPECT_FALSE(comm()->getRoomH()->isVisible()) << room;
        EXPECT_FALSE(b->getZoomContainer()->isVisible()) << room;
        EXPECT_TRUE(b->getMainView()->isVisible()) << room;
        EXPECT_TRUE(ui()->getChangeRoomButton()->isVisible());
        EXPECT_FALSE(ui()->getBackButton()->isVisible());
        EXPECT_FLOAT_EQ(comm()->getCatFigure()->getScale(), 0.65f);
    }
}

TEST_F(StageRooms, ClosingTheHintViewBringsTheCatBack) {
    ASSERT_TRUE(open(1));
    RoomA* a = comm()->getRoomA();
    h->tapNode(button(a, "onHintBtn"));
    EXPECT_FALSE(comm()->getCatFigure()->isVisible());
    EXPECT_TRUE(a->getHintContainer()->isDrawn());
    // The hint view is recorded like a close-up, in room 1 with tag 100, and the same back button
    // closes it.
    EXPECT_EQ(stage->getZoomRoom(), 1);
    EXPECT_EQ(stage->getZoomTag(), 100);
    h->tapNode(ui()->getBackButton());
    EXPECT_TRUE(comm()->getCatFigure()->isVisible());
    EXPECT_FALSE(a->getHintContainer()->isVisible());
    EXPECT_TRUE(a->getMainView()->isVisible());
}

TEST_F(StageRooms, TheOpenDoorCannotBeUsedThroughACloseUp) {
    ASSERT_TRUE(open(1));
    RoomA* a = comm()->getRoomA();
    // Open stage 1's door the player's way: key in the bar, selected, keyhole twice.
    stage->StageItemGetSelector(1);
    h->tapNode(ui()->getItemSlot(1));
    engine::ControlButton* keyhole = button(comm(), "onCatKeyHole");
    ASSERT_NE(keyhole, nullptr);
    h->tapNode(keyhole);
    h->tapNode(keyhole);
    ASSERT_TRUE(a->getClearControl()->isDrawn());
    // The point is taken while the door is drawn, because both later taps must hit the same spot,
    // with the hint view over it and without.
    engine::Vec2 exit = testsupport::Harness::centerOf(a->getClearControl());

    h->tapNode(button(a, "onHintBtn"));
    h->tap(exit);
    EXPECT_EQ(played("sounds/clearDoor.mp3"), 0);
    EXPECT_EQ(data()->getNormalClearStageNo(), 0);

    h->tapNode(ui()->getBackButton());
    // The same tap now clears the stage, which shows that the earlier one was aimed right and was
    // stopped by the hint view.
    h->tap(exit);
    EXPECT_EQ(played("sounds/clearDoor.mp3"), 1);
    EXPECT_EQ(data()->getNormalClearStageNo(), 1);
}

TEST_F(StageRooms, TheHintBackdropIsTakenOnceAndKept) {
    ASSERT_TRUE(open(1));
    RoomA* a = comm()->getRoomA();
    // The backdrop is made on the first opening, not with the room.
    EXPECT_EQ(a->getHintBackdrop(), nullptr);
    h->tapNode(button(a, "onHintBtn"));
    engine::RenderTexture* first = a->getHintBackdrop();
    ASSERT_NE(first, nullptr);
    // Counted with the first backdrop in place, so a second one added beside it would show even if
    // the getter still returned the first.
    size_t children = a->getHintContainer()->getChildrenCount();
    h->tapNode(ui()->getBackButton());
    // Two changes lead to room B and back to A, so the backdrop must also outlast a change of
    // room.
    h->tapNode(ui()->getChangeRoomButton());
    h->tapNode(ui()->getChangeRoomButton());
    h->tapNode(button(a, "onHintBtn"));
    EXPECT_EQ(a->getHintBackdrop(), first);
    EXPECT_EQ(a->getHintContainer()->getChildrenCount(), children);
}

}  // namespace
