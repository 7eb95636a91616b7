// Special stage 3: room B's clock stands at noon and is turned by the hour; from five o'clock to
// eleven the window is dark and the view from it is the night picture. The star-code lock on the
// cat door works whatever the hour.
#include <algorithm>

#include "Trick/TrickSp3.h"
#include "stages/LockStage.h"

namespace {

// Checks a stage in which the clock in room B decides which of two views the window opens. SetUp
// opens the stage and keeps the clock and window buttons; the tests tap the clock through
// turnClock and then compare the hour hand's rotation, isNight and the night window, which have to
// agree. The lock in room A is solved at night to show that the hour does not affect it. Taps need
// the right room and its main view showing, so the tests change rooms and close close-ups in
// between.
class StageSp3 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(openLockStage(-3));
        b = find<TrickSp3B>(comm()->getRoomB());
        // Checked before the button lookups below, which search from b.
        ASSERT_TRUE(b);
        day = find<TrickSp3BZoomDay>(comm()->getRoomB());
        night = find<TrickSp3BZoomNight>(comm()->getRoomB());
        ASSERT_TRUE(day && night);
        clock = findSelector(b, "onClock");
        window = findSelector(b, "onZoomControl");
        ASSERT_TRUE(clock && window);
    }
    RoomB* roomB() const { return comm()->getRoomB(); }
    // Cut to whole degrees. Noon is 235 and each hour adds 30, so five o'clock reads 235 + 5 * 30
    // = 385. The value runs on past 360 and drops back to 235 at the twelfth press.
    int hourHand() const { return int(roomB()->getHourHand()->getRotation()); }
    // Taps the change button without looking at which room is showing, so a second call leads back
    // to room A.
    void toRoomB() { h->tapNode(ui()->getChangeRoomButton()); }
    void turnClock(int times) {
        for (int i = 0; i < times; ++i) h->tapNode(clock);
    }
    // Matches a whole line, unlike logContains, which would find a short text such as Zoom inside
    // a longer line.
    bool logHasLine(const std::string& text) const {
        auto lines = h->logLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    TrickSp3B* b = nullptr;
    TrickSp3BZoomDay* day = nullptr;
    TrickSp3BZoomNight* night = nullptr;
    engine::Node* clock = nullptr;
    engine::Node* window = nullptr;
};

TEST_F(StageSp3, LayersSitInTheirPlacesWithTheCloseUpsHidden) {
    EXPECT_EQ(door->getParent(), comm()->getRoomA()->getMainView());
    EXPECT_EQ(b->getParent(), roomB()->getMainView());
    EXPECT_EQ(lock->getParent(), comm()->getRoomA()->getZoomContainer());
    EXPECT_EQ(lock->getTag(), 88);
    EXPECT_EQ(day->getParent(), roomB()->getZoomContainer());
    EXPECT_EQ(day->getTag(), 88);
    EXPECT_EQ(night->getParent(), roomB()->getZoomContainer());
    EXPECT_EQ(night->getTag(), 188);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_FALSE(day->isVisible());
    EXPECT_FALSE(night->isVisible());
    EXPECT_EQ(lock->getAnswer(), "3_9_8_2_");
}

TEST_F(StageSp3, TheClockStandsAtNoonWhateverTheDeviceTime) {
    // The test world's device time is 3:40, which any other stage's clock shows.
    EXPECT_EQ(hourHand(), 235);
    EXPECT_EQ(int(roomB()->getMinuteHand()->getRotation()), 130);
    h->stepSeconds(31);  // past the half-minute at which other clocks are set again
    EXPECT_EQ(hourHand(), 235);
    EXPECT_FALSE(b->isNight());
    EXPECT_FALSE(b->getWindowNight()->isVisible());
}

TEST_F(StageSp3, EachPressMovesTheHourHandOnAnHourAndNightFallsAtFive) {
    toRoomB();
    // Presses are counted from the start, so the rows must run upwards: the loop taps only the
    // difference, 1, 2, 1, 1, 6, 1 and 5, which adds up to the 17 clicks checked at the end. A
    // smaller count after a larger one would tap nothing.
    struct Step {
        int presses;  // from the start
        int rotation;
        bool night;
    } steps[] = {
        {1, 265, false},  {3, 325, false}, {4, 355, false},  // four o'clock: still day
        {5, 385, true},                                      // five o'clock: night
        {11, 565, true},                                     // eleven o'clock
        {12, 235, false},                                    // back round to noon and day
        {17, 385, true},                                     // and night again
    };
    int done = 0;
    for (const Step& s : steps) {
        turnClock(s.presses - done);
        done = s.presses;
        EXPECT_EQ(hourHand(), s.rotation) << s.presses << " presses";
        EXPECT_EQ(b->isNight(), s.night) << s.presses << " presses";
        EXPECT_EQ(b->getWindowNight()->isDrawn(), s.night) << s.presses << " presses";
    }
    // Each press is a full hour, so the minute hand still stands where it stood at noon.
    EXPECT_EQ(int(roomB()->getMinuteHand()->getRotation()), 130);
    EXPECT_EQ(played("sounds/deviceBtnSe.mp3"), 17);
    EXPECT_TRUE(h->logContains("TrickSp3B::onClock"));
}

TEST_F(StageSp3, TheWindowShowsTheDayViewByDayAndTheNightViewByNight) {
    toRoomB();
    h->tapNode(window);
    EXPECT_TRUE(day->isDrawn());
    EXPECT_FALSE(night->isDrawn());
    EXPECT_FALSE(roomB()->getMainView()->isVisible());
    EXPECT_EQ(stage->getZoomRoom(), 2);
    EXPECT_EQ(stage->getZoomTag(), 88);
    EXPECT_TRUE(ui()->getBackButton()->isDrawn());
    // The clock is in the main view, which the close-up hides, so the view has to be closed before
    // the clock can be turned.
    h->tapNode(ui()->getBackButton());
    EXPECT_FALSE(day->isVisible());
    EXPECT_TRUE(roomB()->getMainView()->isVisible());

    // Five o'clock is the first night hour, so the same window button now leads to the layer
    // tagged 188 instead of 88.
    turnClock(5);
    h->tapNode(window);
    EXPECT_TRUE(night->isDrawn());
    EXPECT_FALSE(day->isDrawn());
    EXPECT_EQ(stage->getZoomTag(), 188);
    h->tapNode(ui()->getBackButton());
    EXPECT_FALSE(night->isVisible());
    EXPECT_FALSE(roomB()->getZoomContainer()->isVisible());
    EXPECT_TRUE(roomB()->getMainView()->isVisible());
    EXPECT_EQ(played("sounds/roomChange.mp3"), 5);  // the room change, two opens, two closes
}

TEST_F(StageSp3, TheLockOpensByNightAsByDayAndTheDoorLeadsOut) {
    toRoomB();
    // Seven o'clock lies well inside the night: 235 + 7 * 30 = 445, the rotation checked again
    // once the door is open.
    turnClock(7);
    ASSERT_TRUE(b->isNight());
    toRoomB();
    openCloseUp();
    EXPECT_TRUE(logHasLine("TrickSp3A::onZoomControl"));
    EXPECT_FALSE(logHasLine("Zoom"));
    EXPECT_EQ(stage->getZoomRoom(), 1);
    EXPECT_EQ(stage->getZoomTag(), 88);
    // Differs from the answer only in the last digit, so the single press that follows takes 1 to
    // 2 and solves the lock at once, with no separate confirming step.
    enter("3_9_8_1_");
    EXPECT_FALSE(lock->isSolved());
    press(4);
    EXPECT_TRUE(lock->isSolved());
    EXPECT_EQ(frameOf(lock->getCatKeyHole()), "room_c_key2.png");
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());

    // The lock's own keyhole picture and the cat's bubble change at once, but the close-up closes
    // and the door's keyhole appears only after this delay.
    h->stepSeconds(LockCatDoor::kClearDelay);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_FALSE(door->getZoomControl()->isVisible());
    ASSERT_TRUE(door->getCatKeyHoleControl()->isDrawn());
    EXPECT_EQ(frameOf(door->getCatDoorKeyhole()), "room_a_key2.png");
    h->tapNode(door->getCatKeyHoleControl());
    EXPECT_EQ(frameOf(door->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_FALSE(door->getCatDoorItem()->isVisible());
    // The clock kept its hour through it all.
    EXPECT_EQ(hourHand(), 445);

    engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
    ASSERT_TRUE(exit->isDrawn());
    EXPECT_EQ(exit->getTag(), -3);
    h->tapNode(exit);
    h->step();
    EXPECT_EQ(h->scene()->getChildren().front()->className(), "ResultScene");
    // The stage is opened as -3 and the exit carries that number, but the clear record is looked
    // up with a positive 3.
    EXPECT_TRUE(data()->getSpecialClearStageNo(3));
}

TEST_F(StageSp3, WithoutTheRoomContainerTheClockOnlyClicks) {
    b->setDelegate(nullptr);
    toRoomB();
    // Five presses would normally bring 385 and night, so both checks below would notice a clock
    // that still turned without its delegate.
    turnClock(5);
    EXPECT_EQ(played("sounds/deviceBtnSe.mp3"), 5);
    EXPECT_EQ(hourHand(), 235);
    EXPECT_FALSE(b->isNight());
}

}  // namespace
