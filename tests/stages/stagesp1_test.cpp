// Special stage 1: the digit lock on the cat door, the photo close-up that room A's second zoom
// button opens, and the dinner chart that room B's button opens. The two picture close-ups only
// show pictures: opening and closing them never touches the lock.
#include <algorithm>

#include "Trick/TrickSp1.h"
#include "stages/LockStage.h"

namespace {

// Checks a lock stage with two picture close-ups beside the lock: where the layers lie, which
// button opens which close-up, and that looking at pictures leaves the digits alone. SetUp opens
// the stage afresh for each test and finds its layers; the tests then tap buttons through the
// harness and read back visibility, sounds, log lines and the stage's zoom room and tag. An open
// close-up hides its room's main view, so a test has to leave it, by the back button or by solving
// the lock, before tapping another button in that room.
class StageSp1 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        // Has to succeed before the lookups below, which start from the door and rooms of the
        // opened stage. A fatal failure in SetUp also keeps the test body from running with null
        // pointers.
        ASSERT_TRUE(openLockStage(-1));
        a = dynamic_cast<TrickSp1A*>(door);
        b = find<TrickSp1B>(comm()->getRoomB());
        photo = find<TrickSp1AZoom1>(comm()->getRoomA());
        chart = find<TrickSp1BZoom>(comm()->getRoomB());
        ASSERT_TRUE(a && b && photo && chart);
    }
    /// Room A's zoom button with the given tag.
    engine::ControlButton* zoomButton(int tag) {
        // The lock's button and the photo's share one selector name, so the tag has to match as
        // well: 1 for the lock, 2 for the photo.
        return dynamic_cast<engine::ControlButton*>(
            testsupport::Harness::find(a, [&](engine::Node* n) {
                auto* c = dynamic_cast<engine::ControlButton*>(n);
                return c && c->selectorName() == "onZoomControl" && c->getTag() == tag;
            }));
    }
    engine::Node* chartButton() { return findSelector(b, "onZoomControl"); }

    TrickSp1A* a = nullptr;
    TrickSp1B* b = nullptr;
    TrickSp1AZoom1* photo = nullptr;
    TrickSp1BZoom* chart = nullptr;
};

TEST_F(StageSp1, LayersLieInTheirPlacesWithTheirTagsAndCloseUpsStartHidden) {
    RoomA* roomA = comm()->getRoomA();
    RoomB* roomB = comm()->getRoomB();
    EXPECT_EQ(a->getParent(), roomA->getMainView());
    EXPECT_EQ(b->getParent(), roomB->getMainView());
    EXPECT_EQ(roomA->getZoomContainer()->getChildByTag(88), lock);
    EXPECT_EQ(roomA->getZoomContainer()->getChildByTag(188), photo);
    EXPECT_EQ(roomB->getZoomContainer()->getChildByTag(88), chart);
    // The casts give the braced list a single element type; with three different pointer types the
    // loop would not compile.
    for (engine::Node* n : {static_cast<engine::Node*>(lock), static_cast<engine::Node*>(photo),
                            static_cast<engine::Node*>(chart)})
        EXPECT_FALSE(n->isVisible()) << n->className();
    EXPECT_EQ(a->getDelegate(), comm());
    EXPECT_EQ(b->getDelegate(), comm());
    EXPECT_EQ(lock->getAnswer(), "2_3_1_8_");
    EXPECT_EQ(lock->getButtonCount(), 4);
}

TEST_F(StageSp1, RoomAZoomButtonsPickTheCloseUpByTheirTag) {
    // Button tags and close-up tags are separate numbers: button 1 leads to the lock at 88 in the
    // zoom container, button 2 to the photo at 188.
    struct Case {
        int buttonTag;
        engine::Node* shown;
        int closeUpTag;
    } cases[] = {{1, lock, 88}, {2, photo, 188}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonTag);
        engine::ControlButton* button = zoomButton(c.buttonTag);
        ASSERT_TRUE(button && button->isDrawn());
        h->markLog();
        h->audio().clear();
        h->tapNode(button);
        EXPECT_EQ(played("sounds/roomChange.mp3"), 1);
        EXPECT_TRUE(
            h->logContains("TrickSp1A::onZoomControl roomTag:" + std::to_string(c.buttonTag)));
        auto lines = h->logLines();
        // Compares whole lines, so the longer onZoomControl line checked just above does not count
        // as a match.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Zoom"), 0);  // the plain lock's line
        EXPECT_TRUE(c.shown->isDrawn());
        EXPECT_FALSE(comm()->getRoomA()->getMainView()->isVisible());
        EXPECT_EQ(stage->getZoomRoom(), 1);
        EXPECT_EQ(stage->getZoomTag(), c.closeUpTag);
        EXPECT_TRUE(ui()->getBackButton()->isVisible());
        // Going back brings up the main view again, which the next case needs for its own tap.
        h->tapNode(ui()->getBackButton());
        EXPECT_FALSE(c.shown->isVisible());
        EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    }
}

TEST_F(StageSp1, ThePhotoLeavesTheLockAsItWas) {
    openCloseUp();
    // Two presses take the first digit from 0 to 2, leaving a half-entered row in which a reset or
    // a stray press would show.
    press(1);
    press(1);
    h->tapNode(ui()->getBackButton());
    for (int i = 0; i < 3; ++i) {
        h->tapNode(zoomButton(2));
        h->tapNode(photo);  // its pictures take no touch
        h->tapNode(ui()->getBackButton());
    }
    EXPECT_EQ(lock->getNowOrder(), "2_0_0_0_");
    EXPECT_FALSE(lock->isSolved());
    EXPECT_FALSE(lock->isVisible());
    EXPECT_TRUE(door->getZoomControl()->isDrawn());
    // The photo still opens after the lock is solved and the door's zoom button has gone.
    openCloseUp();
    enter("2_3_1_8_");
    // Once this delay is over the lock closes itself and the main view returns, so the photo
    // button can be tapped without pressing back first.
    h->stepSeconds(LockCatDoor::kClearDelay);
    EXPECT_FALSE(door->getZoomControl()->isVisible());
    h->tapNode(zoomButton(2));
    EXPECT_TRUE(photo->isDrawn());
}

TEST_F(StageSp1, AZoomButtonWithATagOfNoCloseUpOpensNothing) {
    // Not in the layout; a button someone might add with a stray tag keeps the room usable.
    for (int tag : {0, 3, 88, -1}) {
        SCOPED_TRACE(tag);
        engine::Node* stray = engine::Node::create();
        stray->setTag(tag);
        h->markLog();
        h->audio().clear();
        // The handler is called directly because the node is never placed in the room. Tag 88 is
        // the telling case: a layer does lie at 88 in the container, so a handler that took the
        // button's tag for a close-up tag would open the lock here.
        a->onZoomControl(stray);
        EXPECT_TRUE(h->logContains("TrickSp1A::onZoomControl roomTag:" + std::to_string(tag)));
        EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
        EXPECT_FALSE(comm()->getRoomA()->getZoomContainer()->isVisible());
        EXPECT_FALSE(ui()->getBackButton()->isVisible());
        EXPECT_EQ(played("sounds/roomChange.mp3"), 0);
    }
}

TEST_F(StageSp1, RoomBChartOpensAsOftenAsWantedAndChangesNothing) {
    h->tapNode(ui()->getChangeRoomButton());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        h->markLog();
        h->audio().clear();
        h->tapNode(chartButton());
        EXPECT_EQ(played("sounds/roomChange.mp3"), 1);
        EXPECT_TRUE(h->logContains("TrickSp1B::onZoomControl"));
        EXPECT_TRUE(chart->isDrawn());
        EXPECT_FALSE(comm()->getRoomB()->getMainView()->isVisible());
        // The chart has tag 88 in room B just as the lock has in room A, so the tag names a
        // close-up only together with the room number.
        EXPECT_EQ(stage->getZoomRoom(), 2);
        EXPECT_EQ(stage->getZoomTag(), 88);
        h->tapNode(ui()->getBackButton());
        EXPECT_FALSE(chart->isVisible());
        EXPECT_TRUE(comm()->getRoomB()->getMainView()->isDrawn());
    }
    EXPECT_EQ(lock->getCurrentOrder(), "");
}

TEST_F(StageSp1, TheDinnerCodeOpensTheDoorAndAWrongOneDoesNot) {
    openCloseUp();
    enter("3_2_1_8_");  // the chart's numbers in the wrong cats' order
    EXPECT_FALSE(lock->isSolved());
    // Entered over the wrong row with the close-up still open: a failed code neither closes the
    // lock nor blocks the next try.
    enter("2_3_1_8_");
    EXPECT_TRUE(lock->isSolved());
    EXPECT_TRUE(h->logContains("now:2_3_1_8_, checkItem:2_3_1_8_"));
    h->stepSeconds(LockCatDoor::kClearDelay);
    EXPECT_FALSE(lock->isDrawn());
    ASSERT_TRUE(door->getCatKeyHoleControl()->isDrawn());
    // The order matters: the keyhole can be tapped only after the delay, and the exit is tapped
    // only after the keyhole has opened the door.
    h->tapNode(door->getCatKeyHoleControl());
    engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
    ASSERT_TRUE(exit->isDrawn());
    EXPECT_EQ(exit->getTag(), -1);
    h->tapNode(exit);
    h->step();
    EXPECT_EQ(h->scene()->getChildren().front()->className(), "ResultScene");
}

}  // namespace
