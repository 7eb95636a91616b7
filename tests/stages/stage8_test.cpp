// Stage 8: the digit lock from the cat's side: the 0.8 s between opening and the keyhole, what the
// back button keeps, what a fresh visit resets, and a door layer without its room container.
#include "StageAssembly.h"
#include "Trick/Trick8.h"
#include "stages/LockStage.h"

namespace {

class Stage8 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(openLockStage(8));
    }
};

TEST_F(Stage8, TheKeyholeIsReadyEightTenthsOfASecondAfterTheLockOpens) {
    openCloseUp();
    enter("2_1_7_8_");
    ASSERT_TRUE(lock->isSolved());
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());  // the cat reacts at once
    // The press came with the finger's lift; the tap has run one frame since.
    h->step(46);
    EXPECT_TRUE(lock->isDrawn());
    EXPECT_FALSE(door->getCatKeyHoleControl()->isVisible());
    h->step();
    EXPECT_FALSE(lock->isDrawn());
    EXPECT_FALSE(comm()->getRoomA()->getZoomContainer()->isVisible());
    EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_TRUE(ui()->getChangeRoomButton()->isVisible());
    EXPECT_FALSE(ui()->getBackButton()->isVisible());
    EXPECT_EQ(frameOf(door->getCatDoorKeyhole()), "room_a_key2.png");
    EXPECT_TRUE(door->getCatKeyHoleControl()->isDrawn());
    EXPECT_FALSE(door->getZoomControl()->isVisible());
    // The door itself is still shut until the keyhole is pressed.
    EXPECT_EQ(frameOf(door->getCatDoor()), "room_a_catdoor1.png");
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());

    h->tapNode(door->getCatKeyHoleControl());
    EXPECT_TRUE(h->logContains("猫ドアオープン(解錠済み"));
    EXPECT_EQ(frameOf(door->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_FALSE(door->getCatDoorKeyhole()->isVisible());
    EXPECT_FALSE(door->getCatDoorItem()->isVisible());
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());
}

TEST_F(Stage8, TheBackButtonKeepsTheRowAndANewVisitStartsAfresh) {
    openCloseUp();
    press(1);
    press(1);
    press(3);
    h->tapNode(ui()->getBackButton());
    EXPECT_FALSE(lock->isDrawn());
    EXPECT_TRUE(door->getZoomControl()->isDrawn());
    openCloseUp();
    EXPECT_EQ(lock->getNowOrder(), "2_0_1_0_");

    ASSERT_TRUE(openLockStage(8));
    EXPECT_EQ(lock->getNowOrder(), "0_0_0_0_");
    EXPECT_EQ(lock->getCurrentOrder(), "");
    EXPECT_FALSE(lock->isSolved());
    EXPECT_EQ(lock->getChangeItem(1)->frameName(), "num/0.png");
}

TEST_F(Stage8, ADoorLayerWithoutItsRoomContainerNeverReachesTheKeyhole) {
    Trick8A* alone =
        StageAssembly::readLayer<Trick8A, Trick8ALoader>("ccbi/trick_8_a.ccbi", "Trick8A");
    ASSERT_TRUE(alone);
    h->runLayer(alone);
    alone->Trick8ACatActionSelector();
    h->stepSeconds(2);
    EXPECT_FALSE(alone->getCatKeyHoleControl()->isVisible());
    EXPECT_TRUE(alone->getZoomControl()->isVisible());
    EXPECT_EQ(frameOf(alone->getCatDoorKeyhole()), "room_a_key1.png");
}

TEST_F(Stage8, TheBlackboardOnlyShowsTheScore) {
    h->tapNode(ui()->getChangeRoomButton());
    Trick8B* board = find<Trick8B>(comm()->getRoomB());
    ASSERT_TRUE(board && board->isDrawn());
    EXPECT_EQ(board->onResolveControlSelector(board, "onZoomControl"), nullptr);
    EXPECT_EQ(board->onResolveMenuSelector(board, "onChangeItem"), nullptr);
    h->audio().clear();
    for (engine::Node* picture : board->getChildren()) h->tapNode(picture);
    EXPECT_TRUE(effects().empty());
}

}  // namespace
