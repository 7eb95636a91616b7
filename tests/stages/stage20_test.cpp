// Stage 20: room B's wall clock shows no hands for the whole stage; the alarm clock of the room
// B layer tells the time instead.
#include "Trick/Trick20.h"
#include "stages/LockStage.h"

namespace {

class Stage20 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(openLockStage(20));
    }
};

TEST_F(Stage20, TheWallClockHasNoHandsFromTheStart) {
    RoomB* b = comm()->getRoomB();
    EXPECT_FALSE(b->getMinuteHand()->isVisible());
    EXPECT_FALSE(b->getHourHand()->isVisible());
    h->tapNode(ui()->getChangeRoomButton());
    // The clock is set again every half minute; the hands stay away.
    h->stepSeconds(31);
    EXPECT_FALSE(b->getMinuteHand()->isVisible());
    EXPECT_FALSE(b->getHourHand()->isVisible());
    Trick20B* alarm = find<Trick20B>(b);
    ASSERT_TRUE(alarm);
    EXPECT_EQ(alarm->getParent(), b->getMainView());
    EXPECT_TRUE(alarm->isDrawn());
}

TEST_F(Stage20, OtherStagesKeepTheirClockHands) {
    ASSERT_TRUE(openLockStage(8));
    EXPECT_TRUE(comm()->getRoomB()->getMinuteHand()->isVisible());
    EXPECT_TRUE(comm()->getRoomB()->getHourHand()->isVisible());
}

}  // namespace
