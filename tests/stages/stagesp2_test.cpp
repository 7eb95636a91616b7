// Special stage 2: the three-picture lock, room B's board with its close-up, and the glow-paint
// pictures that lie hidden in room B's dark overlays until the light switch has been used three
// times; from then on they show whenever the light is off.
#include "Trick/TrickSp2.h"
#include "stages/LockStage.h"

namespace {

class StageSp2 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(openStage());
    }
    bool openStage() {
        if (!openLockStage(-2)) return false;
        b = find<TrickSp2B>(comm()->getRoomB());
        board = find<TrickSp2BZoom>(comm()->getRoomB());
        dark = find<TrickSp2BOff>(comm()->getRoomB());
        darkZoom = find<TrickSp2BZoomOff>(comm()->getRoomB());
        EXPECT_TRUE(b && board && dark && darkZoom);
        return b && board && dark && darkZoom;
    }
    void toRoomB() {
        if (!comm()->getRoomB()->isVisible()) h->tapNode(ui()->getChangeRoomButton());
    }
    void toRoomA() {
        if (ui()->getBackButton()->isVisible()) h->tapNode(ui()->getBackButton());
        if (!comm()->getRoomA()->isVisible()) h->tapNode(ui()->getChangeRoomButton());
    }
    void openBoard() {
        toRoomB();
        h->tapNode(findSelector(b, "onZoomControl"));
    }

    TrickSp2B* b = nullptr;
    TrickSp2BZoom* board = nullptr;
    TrickSp2BOff* dark = nullptr;
    TrickSp2BZoomOff* darkZoom = nullptr;
};

TEST_F(StageSp2, LayersLieInTheirPlacesAndTheDarkViewsStartHidden) {
    RoomA* roomA = comm()->getRoomA();
    RoomB* roomB = comm()->getRoomB();
    EXPECT_EQ(door->getParent(), roomA->getMainView());
    EXPECT_EQ(b->getParent(), roomB->getMainView());
    EXPECT_EQ(roomA->getZoomContainer()->getChildByTag(88), lock);
    EXPECT_EQ(roomA->getZoomContainer()->getChildByTag(188), nullptr);
    EXPECT_EQ(roomB->getZoomContainer()->getChildByTag(88), board);
    EXPECT_EQ(roomB->getMainLightOff()->getChildByTag(88), dark);
    EXPECT_EQ(roomB->getZoomLightOff()->getChildByTag(88), darkZoom);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(dark->isVisible());
    EXPECT_FALSE(darkZoom->isVisible());
    EXPECT_EQ(b->getDelegate(), comm());
    EXPECT_EQ(lock->getAnswer(), "4_1_2_");
    EXPECT_EQ(lock->getButtonCount(), 3);
    EXPECT_EQ(lock->getChangeItem(4), nullptr);
}

TEST_F(StageSp2, TheGlowShowsInTheDarkOnlyFromTheThirdSwitchOn) {
    // After each use of the switch: is it dark, and do the glowing pictures show in room B and
    // in its close-up?
    struct Step {
        bool dark;
        bool glows;
    } steps[] = {
        {true, false},   // 1: off, the paint has had no light yet
        {false, false},  // 2: on
        {true, true},    // 3: off again: it glows
        {false, false},  // 4: on: hidden with the overlay
        {true, true},    // 5: off: back again
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        toRoomA();
        toggleLight();
        EXPECT_EQ(comm()->getLightToggleCount(), n);
        toRoomB();
        EXPECT_EQ(comm()->getRoomB()->getMainLightOff()->isDrawn(), s.dark);
        EXPECT_EQ(dark->isDrawn(), s.glows);
        openBoard();
        EXPECT_TRUE(board->isDrawn());
        EXPECT_EQ(comm()->getRoomB()->getZoomLightOff()->isDrawn(), s.dark);
        EXPECT_EQ(darkZoom->isDrawn(), s.glows);
        h->tapNode(ui()->getBackButton());
        EXPECT_FALSE(darkZoom->isDrawn());
    }
    // Once shown they stay shown; only the overlays come and go.
    EXPECT_TRUE(dark->isVisible());
    EXPECT_TRUE(darkZoom->isVisible());
}

TEST_F(StageSp2, EnteringTheStageAgainStartsTheCountAfresh) {
    for (int i = 0; i < 3; ++i) toggleLight();
    ASSERT_TRUE(dark->isVisible());
    ASSERT_TRUE(openStage());
    EXPECT_EQ(comm()->getLightToggleCount(), 0);
    toggleLight();
    toRoomB();
    EXPECT_TRUE(comm()->getRoomB()->getMainLightOff()->isDrawn());
    EXPECT_FALSE(dark->isDrawn());
}

TEST_F(StageSp2, RoomBBoardOpensItsCloseUp) {
    toRoomB();
    h->markLog();
    h->audio().clear();
    openBoard();
    EXPECT_TRUE(h->logContains("TrickSp2B::onZoomControl"));
    EXPECT_EQ(played("sounds/roomChange.mp3"), 1);
    EXPECT_TRUE(board->isDrawn());
    EXPECT_FALSE(comm()->getRoomB()->getMainView()->isVisible());
    EXPECT_EQ(stage->getZoomRoom(), 2);
    EXPECT_EQ(stage->getZoomTag(), 88);
    h->tapNode(ui()->getBackButton());
    EXPECT_TRUE(comm()->getRoomB()->getMainView()->isDrawn());
}

TEST_F(StageSp2, OnlyTheDoorsZoomTagOpensACloseUpInRoomA) {
    h->markLog();
    openCloseUp();
    EXPECT_TRUE(h->logContains("TrickSp2A::onZoomControl roomTag:1"));
    EXPECT_TRUE(lock->isDrawn());
    EXPECT_EQ(stage->getZoomTag(), 88);
    h->tapNode(ui()->getBackButton());
    // Room A holds no second close-up in this stage: a tag 2 button opens nothing.
    h->audio().clear();
    engine::Node* stray = engine::Node::create();
    stray->setTag(2);
    door->onZoomControl(stray);
    EXPECT_TRUE(h->logContains("TrickSp2A::onZoomControl roomTag:2"));
    EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_FALSE(comm()->getRoomA()->getZoomContainer()->isVisible());
    EXPECT_EQ(played("sounds/roomChange.mp3"), 0);
}

TEST_F(StageSp2, ThePicturesCycleAndTheGlowingOrderOpensTheDoor) {
    openCloseUp();
    engine::MenuItem* first = lock->getChangeItem(1);
    EXPECT_EQ(first->getTag(), 0);
    EXPECT_EQ(first->frameName(), "c_pig.png");
    const char* cycle[] = {"c_watermelon.png", "c_santa.png", "c_cuttlefish.png", "c_batterya.png",
                           "c_pig.png"};
    for (const char* frame : cycle) {
        press(1);
        EXPECT_EQ(first->frameName(), frame);
    }
    EXPECT_EQ(first->getTag(), 0);

    enter("2_1_4_");  // the right pictures, the wrong way round
    EXPECT_EQ(lock->getCurrentOrder(), "2_1_4_");
    EXPECT_FALSE(lock->isSolved());
    enter("4_1_2_");
    EXPECT_TRUE(lock->isSolved());
    h->stepSeconds(LockCatDoor::kClearDelay);
    ASSERT_TRUE(door->getCatKeyHoleControl()->isDrawn());
    h->tapNode(door->getCatKeyHoleControl());
    engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
    ASSERT_TRUE(exit->isDrawn());
    EXPECT_EQ(exit->getTag(), -2);
    h->tapNode(exit);
    h->step();
    EXPECT_EQ(h->scene()->getChildren().front()->className(), "ResultScene");
}

}  // namespace
