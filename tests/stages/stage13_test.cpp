// Stage 13: the snack lock under its screwed cover. The screwdriver from room B's cupboard, the
// screws that want it, the cover that wants every screw out, and a lock that keeps judging the
// row after it was right, with the door and the way out following it.
#include "GameSetting.h"
#include "Trick/Trick13.h"
#include "stages/LockStage.h"

namespace {

class Stage13 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(openLockStage(13));
        a = dynamic_cast<Trick13A*>(door);
        zoom = dynamic_cast<Trick13AZoom*>(lock);
        b = find<Trick13B>(comm()->getRoomB());
        bZoom = find<Trick13BZoom>(comm()->getRoomB());
        ASSERT_TRUE(a && zoom && b && bZoom);
    }

    void openLock() { h->tapNode(findSelector(a, "onZoomControl")); }
    void openCupboard() { h->tapNode(findSelector(b, "onZoomControl")); }
    void tapDriver() { h->tapNode(findSelector(bZoom, "onItemDriver")); }
    void tapCover() { h->tapNode(findSelector(zoom, "onCoverControl")); }
    void tapScrew(int n) { h->tapNode(zoom->getScrew(n)); }
    void pressKeyhole() { h->tapNode(a->getCatKeyHoleControl()); }
    /// Fetches the screwdriver from room B, selects it and comes back to room A.
    void fetchDriver() {
        h->tapNode(ui()->getChangeRoomButton());
        openCupboard();
        tapDriver();
        h->tapNode(ui()->getBackButton());
        h->tapNode(ui()->getChangeRoomButton());
        selectDriver();
    }
    void selectDriver() {
        for (int slot = 1; slot <= 4; ++slot)
            if (ui()->getItemSlot(slot)->getTag() == GameSetting::ITEM_DRIVER)
                h->tapNode(ui()->getItemSlot(slot));
        ASSERT_EQ(ui()->getSelectedItemNo(), GameSetting::ITEM_DRIVER);
    }
    /// From the start: screwdriver, lock open, every screw out, cover lifted.
    void uncover() {
        fetchDriver();
        openLock();
        for (int n = 1; n <= 4; ++n) tapScrew(n);
        tapCover();
        ASSERT_FALSE(zoom->getCover()->isVisible());
    }
    RoomA* roomA() const { return comm()->getRoomA(); }

    Trick13A* a = nullptr;
    Trick13AZoom* zoom = nullptr;
    Trick13B* b = nullptr;
    Trick13BZoom* bZoom = nullptr;
};

TEST_F(Stage13, LayersArePlacedAndWired) {
    RoomB* roomB = comm()->getRoomB();
    EXPECT_EQ(a->getParent(), roomA()->getMainView());
    EXPECT_EQ(a->getDelegate(), static_cast<TrickDelegate*>(comm()));
    EXPECT_EQ(b->getParent(), roomB->getMainView());
    EXPECT_EQ(b->getDelegate(), static_cast<TrickDelegate*>(comm()));
    EXPECT_EQ(roomA()->getZoomContainer()->getChildByTag(88), zoom);
    EXPECT_EQ(zoom->getZOrder(), 0);
    EXPECT_EQ(zoom->getDelegate(), static_cast<Trick13ADelegate*>(a));
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_EQ(roomB->getZoomContainer()->getChildByTag(88), bZoom);
    EXPECT_EQ(bZoom->getDelegate(), static_cast<TrickDelegate*>(comm()));
    EXPECT_FALSE(bZoom->isVisible());

    // The door's keyhole button is there from the start, locked; both covers are on.
    ASSERT_TRUE(a->getCatKeyHoleControl());
    EXPECT_TRUE(a->getCatKeyHoleControl()->isDrawn());
    EXPECT_NE(a->getCatKeyHoleControl()->getTag(), 1);
    EXPECT_EQ(a->getZoomControl(), nullptr);  // a plain button here, always shown
    EXPECT_TRUE(a->getCover()->isDrawn());
    EXPECT_TRUE(zoom->getCover()->isVisible());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(zoom->getScrew(n)->getTag(), n);
    EXPECT_EQ(findSelector(bZoom, "onItemDriver")->getTag(), GameSetting::ITEM_DRIVER);
}

TEST_F(Stage13, TheScrewdriverIsTakenOnce) {
    h->tapNode(ui()->getChangeRoomButton());
    openCupboard();
    EXPECT_TRUE(bZoom->isDrawn());
    EXPECT_EQ(stage->getZoomRoom(), 2);
    EXPECT_EQ(stage->getZoomTag(), 88);
    EXPECT_FALSE(comm()->getRoomB()->getMainView()->isVisible());
    EXPECT_EQ(played("sounds/roomChange.mp3"), 2);  // change room, then the cupboard

    engine::Node* control = findSelector(bZoom, "onItemDriver");
    tapDriver();
    EXPECT_FALSE(bZoom->getItemDriver()->isVisible());
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), GameSetting::ITEM_DRIVER);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    // Again: the control is still there but the screwdriver is gone.
    h->tapNode(control);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    EXPECT_EQ(ui()->getItemSlot(2)->getTag(), 0);
}

TEST_F(Stage13, ScrewsComeOutOnlyWithTheScrewdriver) {
    // Nothing selected, then another item selected: the screws stay and nothing sounds.
    stage->StageItemGetSelector(GameSetting::ITEM_FISH);
    openLock();
    struct {
        const char* what;
        int slot;
    } cases[] = {{"nothing selected", 0}, {"the fish", 1}};
    for (auto& c : cases) {
        if (c.slot) h->tapNode(ui()->getItemSlot(c.slot));
        h->audio().clear();
        for (int n = 1; n <= 4; ++n) tapScrew(n);
        for (int n = 1; n <= 4; ++n)
            EXPECT_TRUE(zoom->getScrew(n)->isVisible()) << c.what << " screw " << n;
        EXPECT_EQ(played("sounds/screwSe.mp3"), 0) << c.what;
    }

    h->tapNode(ui()->getBackButton());
    fetchDriver();
    openLock();
    // Any order; each screw sounds once; the screwdriver stays in the bar.
    h->audio().clear();
    const int order[] = {3, 1, 4, 2};
    for (int i = 0; i < 4; ++i) {
        tapScrew(order[i]);
        EXPECT_FALSE(zoom->getScrew(order[i])->isVisible());
        EXPECT_EQ(played("sounds/screwSe.mp3"), i + 1);
    }
    EXPECT_EQ(ui()->getSelectedItemNo(), GameSetting::ITEM_DRIVER);
    EXPECT_EQ(ui()->getItemSlot(2)->getTag(), GameSetting::ITEM_DRIVER);

    // A sender with a tag that is no screw's changes nothing.
    zoom->getScrew(1)->setVisible(true);
    zoom->getScrew(1)->setTag(7);
    zoom->onScrew(zoom->getScrew(1));
    EXPECT_TRUE(zoom->getScrew(1)->isVisible());
}

TEST_F(Stage13, TheCoverLiftsOnlyWithEveryScrewOut) {
    fetchDriver();
    openLock();
    for (int n = 1; n <= 3; ++n) tapScrew(n);
    tapCover();
    EXPECT_TRUE(zoom->getCover()->isVisible());
    EXPECT_TRUE(a->getCover()->isVisible());

    // Under the cover the symbols do not move, whether the finger lands on the cover or the
    // press reaches the button by itself.
    h->audio().clear();
    press(1);
    zoom->onChangeItem(zoom->getChangeItem(2));
    EXPECT_EQ(zoom->getChangeItem(1)->getTag(), 1);
    EXPECT_EQ(zoom->getChangeItem(2)->getTag(), 1);
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(h->logContains("カバー取り外してある"));

    tapScrew(4);
    tapCover();
    EXPECT_FALSE(zoom->getCover()->isVisible());
    EXPECT_FALSE(a->getCover()->isVisible());
    h->markLog();
    press(1);
    EXPECT_TRUE(h->logContains("カバー取り外してある"));
    EXPECT_EQ(zoom->getChangeItem(1)->getTag(), 2);
    EXPECT_EQ(zoom->getChangeItem(1)->frameName(), "c_orange.png");
}

TEST_F(Stage13, EveryPressJudgesTheRowAgain) {
    uncover();
    h->markLog();
    h->audio().clear();
    // The fruit go round: pepper, orange, apple, banana, aubergine, pepper.
    const char* frames[] = {"c_orange.png", "c_apple.png", "c_banana.png", "c_nasu.png",
                            "c_piman.png"};
    for (const char* f : frames) {
        press(4);
        EXPECT_EQ(zoom->getChangeItem(4)->frameName(), f);
        EXPECT_TRUE(h->logContains("不正解"));
        EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key1.png");
        EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), 0);
    }

    enter("5_3_4_1_");
    EXPECT_TRUE(h->logContains("正解！"));
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 1);
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    // At once, and the close-up stays open.
    EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key2.png");
    EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), 1);
    EXPECT_TRUE(zoom->isDrawn());
    // No delayed close either: a second later the close-up is still open.
    h->stepSeconds(1.0);
    EXPECT_TRUE(zoom->isDrawn());
    EXPECT_TRUE(ui()->getBackButton()->isVisible());

    // The lock is still live: one more press breaks the row and locks the keyhole.
    h->markLog();
    press(2);
    EXPECT_EQ(zoom->getChangeItem(2)->getTag(), 4);
    EXPECT_TRUE(h->logContains("now:5_4_4_1_, checkItem:5_3_4_1_"));
    EXPECT_TRUE(h->logContains("不正解"));
    EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key1.png");
    EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), 0);
    // Round again to the apple: right once more, with its sound.
    for (int i = 0; i < 4; ++i) press(2);
    EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), 1);
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 2);
}

TEST_F(Stage13, TheDoorAndTheWayOutFollowTheRow) {
    // Before the row was ever right the keyhole is locked.
    h->audio().clear();
    pressKeyhole();
    EXPECT_EQ(played("sounds/lockSe.mp3"), 1);
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor1.png");
    EXPECT_FALSE(roomA()->getClearControl()->isVisible());

    uncover();
    enter("5_3_4_1_");
    h->tapNode(ui()->getBackButton());
    h->audio().clear();
    pressKeyhole();
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_TRUE(roomA()->getClearControl()->isDrawn());
    EXPECT_FALSE(a->getCatKeyHoleControl()->isVisible());  // out of the way out's way

    // A wrong row afterwards takes the way out away; the door stays open, the keyhole locks.
    openLock();
    press(3);
    h->tapNode(ui()->getBackButton());
    EXPECT_FALSE(roomA()->getClearControl()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_TRUE(a->getCatKeyHoleControl()->isDrawn());
    h->audio().clear();
    pressKeyhole();
    EXPECT_EQ(played("sounds/lockSe.mp3"), 1);
    EXPECT_FALSE(roomA()->getClearControl()->isVisible());

    // Right again plus the keyhole brings it back, and a tap on the doorway clears the stage.
    openLock();
    pressUntil(3, 4);
    h->tapNode(ui()->getBackButton());
    pressKeyhole();
    ASSERT_TRUE(roomA()->getClearControl()->isDrawn());
    EXPECT_EQ(roomA()->getClearControl()->getTag(), 13);
    h->audio().clear();
    h->tapNode(roomA()->getClearControl());
    EXPECT_EQ(played("sounds/clearDoor.mp3"), 1);
    EXPECT_EQ(data()->getNormalClearStageNo(), 13);
}

TEST_F(Stage13, LayersWithoutTheirDelegatesSkipTheCalls) {
    // The lock without its door layer, the door layer and the cupboard without the room container.
    zoom->setDelegate(nullptr);
    a->setDelegate(nullptr);
    bZoom->setDelegate(nullptr);
    h->tapNode(ui()->getChangeRoomButton());
    openCupboard();
    tapDriver();
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), 0);  // nobody was told
    EXPECT_FALSE(bZoom->getItemDriver()->isVisible());
    h->tapNode(ui()->getBackButton());
    h->tapNode(ui()->getChangeRoomButton());

    stage->StageItemGetSelector(GameSetting::ITEM_DRIVER);
    selectDriver();
    openLock();
    for (int n = 1; n <= 4; ++n) tapScrew(n);
    tapCover();
    EXPECT_FALSE(zoom->getCover()->isVisible());
    EXPECT_TRUE(a->getCover()->isVisible());  // the door layer was not told
    enter("5_3_4_1_");
    EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), 0);

    // The door layer told directly, still without a room container: the keyhole turns, the cat
    // cannot react, and the door opens without a way out to show.
    a->Trick13ACatActionSelector();
    EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), 1);
    EXPECT_FALSE(comm()->getActionBubble()->isVisible());
    a->onCatKeyHole(a->getCatKeyHoleControl());
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_FALSE(roomA()->getClearControl()->isVisible());
}

}  // namespace
