// Stage 7: the toy lock. Where its layers go, what the layout starts it with, the toy cycle
// through the real pictures, and room B's shelf that only shows the order.
#include "Trick/Trick7.h"
#include "stages/LockStage.h"

namespace {

class Stage7 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(openLockStage(7));
    }
};

TEST_F(Stage7, LayersArePlacedAndWired) {
    RoomA* a = comm()->getRoomA();
    RoomB* b = comm()->getRoomB();
    auto* door7 = dynamic_cast<Trick7A*>(door);
    auto* lock7 = dynamic_cast<Trick7AZoom*>(lock);
    ASSERT_TRUE(door7 && lock7);
    EXPECT_EQ(door7->getParent(), a->getMainView());
    EXPECT_EQ(door7->getDelegate(), static_cast<TrickDelegate*>(comm()));
    Trick7B* shelf = find<Trick7B>(b);
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->getParent(), b->getMainView());
    EXPECT_EQ(lock7->getParent(), a->getZoomContainer());
    EXPECT_EQ(a->getZoomContainer()->getChildByTag(88), lock7);
    EXPECT_EQ(lock7->getZOrder(), 0);
    EXPECT_FALSE(lock7->isVisible());

    // Locked at first: the door's keyhole button is hidden, its zoom button shown.
    EXPECT_FALSE(door->getCatKeyHoleControl()->isVisible());
    EXPECT_TRUE(door->getZoomControl()->isDrawn());
    EXPECT_TRUE(door->getCatDoorItem()->isDrawn());
    EXPECT_EQ(frameOf(lock->getCatKeyHole()), "room_c_key1.png");
}

TEST_F(Stage7, OpeningTheCloseUpFromTheDoor) {
    openCloseUp();
    EXPECT_TRUE(lock->isDrawn());
    EXPECT_FALSE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_EQ(stage->getZoomRoom(), 1);
    EXPECT_EQ(stage->getZoomTag(), 88);
    EXPECT_TRUE(ui()->getBackButton()->isVisible());
    EXPECT_TRUE(h->logContains("Zoom"));
    EXPECT_EQ(played("sounds/roomChange.mp3"), 1);
}

TEST_F(Stage7, TheToysGoRoundInTheirOrder) {
    openCloseUp();
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(lock->getChangeItem(b)->getTag(), 1);
        EXPECT_EQ(lock->getChangeItem(b)->frameName(), "c_cotfood.png");
    }
    const char* expected[] = {"c_fish.png", "c_jarasi.png", "c_mouse.png",
                              "c_cap.png",  "c_boll.png",   "c_cotfood.png"};
    for (const char* frame : expected) {
        press(2);
        EXPECT_EQ(lock->getChangeItem(2)->frameName(), frame);
    }
    EXPECT_EQ(lock->getChangeItem(2)->getTag(), 1);
    EXPECT_EQ(played("sounds/deviceBtnSe.mp3"), 6);
    // A button the layout left at 0 would show the first toy after one press.
    lock->getChangeItem(3)->setTag(0);
    press(3);
    EXPECT_EQ(lock->getChangeItem(3)->getTag(), 1);
    EXPECT_EQ(lock->getChangeItem(3)->frameName(), "c_cotfood.png");
}

TEST_F(Stage7, TheShelfInRoomBOnlyShowsTheOrder) {
    h->tapNode(ui()->getChangeRoomButton());
    Trick7B* shelf = find<Trick7B>(comm()->getRoomB());
    ASSERT_TRUE(shelf && shelf->isDrawn());
    h->audio().clear();
    h->markLog();
    for (engine::Node* picture : shelf->getChildren()) h->tapNode(picture);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(comm()->getRoomB()->getMainView()->isVisible());
    EXPECT_FALSE(ui()->getBackButton()->isVisible());
}

}  // namespace
