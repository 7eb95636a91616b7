// Stage 16: the safe key from room B's basket opens the safe in room A, whose screwdriver takes
// the four screws out of the notice on the house-rules board. With the notice off, the key behind
// it drops a point a frame while the phone lies face down (|z| past 0.4), growing from 0.7 to 1.3,
// and can be taken only once it lies on the ledge. The cat-door key then turns the keyhole and
// opens the door.
#include <cmath>

#include "GameSetting.h"
#include "Trick/Trick16.h"
#include "engine/Input.h"
#include "stages/LockStage.h"

namespace {

class Stage16 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(open(16));
        a = find<Trick16A>(comm()->getRoomA());
        b = find<Trick16B>(comm()->getRoomB());
        aZoom = find<Trick16AZoom>(comm()->getRoomA());
        bZoom = find<Trick16BZoom>(comm()->getRoomB());
        poster = find<Trick16H>(comm()->getRoomB());
        ASSERT_TRUE(a && b && aZoom && bZoom && poster);
        ASSERT_TRUE(poster->getItemKey() && poster->getItemControl() && poster->getPaper());
    }

    /// Puts an item in the bar and selects it.
    void give(int item) {
        stage->StageItemGetSelector(item);
        select(item);
    }
    void select(int item) {
        for (int slot = 1; slot <= 4; ++slot)
            if (ui()->getItemSlot(slot)->getTag() == item && ui()->getSelectedItemNo() != item)
                h->tapNode(ui()->getItemSlot(slot));
        ASSERT_EQ(ui()->getSelectedItemNo(), item);
    }
    bool inBar(int item) const {
        for (int slot = 1; slot <= 4; ++slot)
            if (ui()->getItemSlot(slot)->getTag() == item) return true;
        return false;
    }
    void openSafe() { h->tapNode(findSelector(a, "onZoomControl")); }
    void openBasket() { h->tapNode(findSelector(b, "onZoomControl")); }
    void openPoster() {
        if (comm()->getShowRoomNo() != 2) h->tapNode(ui()->getChangeRoomButton());
        h->tapNode(findSelector(comm()->getRoomB(), "onHarigami"));
        ASSERT_TRUE(poster->isDrawn());
    }
    void backOut() { h->tapNode(ui()->getBackButton()); }
    void tapScrew(int n) { h->tapNode(poster->getScrew(n)); }
    void tapNotice() { h->tapNode(findSelector(poster, "onCoverControl")); }
    void tapKey() { h->tapNode(poster->getItemControl()); }
    /// From the start: the screwdriver in hand, the poster open, every screw out, the notice off.
    void takeNoticeOff() {
        give(GameSetting::ITEM_DRIVER);
        openPoster();
        for (int n = 1; n <= 4; ++n) tapScrew(n);
        tapNotice();
        ASSERT_FALSE(poster->getPaper()->isVisible());
    }
    float keyY() const { return poster->getItemKey()->getPositionY(); }
    float keyScale() const { return poster->getItemKey()->getScale(); }
    float floorY() const { return poster->getItemControl()->getPositionY(); }
    /// Tilts and lets one frame pass so that the sample has arrived.
    void tiltFace(double z) {
        h->tilt(0, 0, z);
        h->step();
    }

    Trick16A* a = nullptr;
    Trick16B* b = nullptr;
    Trick16AZoom* aZoom = nullptr;
    Trick16BZoom* bZoom = nullptr;
    Trick16H* poster = nullptr;
};

TEST_F(Stage16, LayersArePlacedAndWired) {
    RoomA* roomA = comm()->getRoomA();
    RoomB* roomB = comm()->getRoomB();
    RoomH* roomH = comm()->getRoomH();
    TrickDelegate* asDelegate = comm();
    EXPECT_EQ(a->getParent(), roomA->getMainView());
    EXPECT_EQ(b->getParent(), roomB->getMainView());
    EXPECT_EQ(roomA->getZoomContainer()->getChildByTag(88), aZoom);
    EXPECT_EQ(roomB->getZoomContainer()->getChildByTag(88), bZoom);
    EXPECT_EQ(aZoom->getZOrder(), 0);
    EXPECT_EQ(bZoom->getZOrder(), 0);
    EXPECT_EQ(poster->getParent(), roomH);
    EXPECT_EQ(a->getDelegate(), asDelegate);
    EXPECT_EQ(b->getDelegate(), asDelegate);
    EXPECT_EQ(aZoom->getDelegate(), asDelegate);
    EXPECT_EQ(bZoom->getDelegate(), asDelegate);
    EXPECT_EQ(poster->getDelegate(), asDelegate);
    EXPECT_FALSE(aZoom->isVisible());
    EXPECT_FALSE(bZoom->isVisible());
    EXPECT_TRUE(poster->isVisible());  // shown with the poster close-up
    // The notice takes the place of the board's own poster and pin.
    EXPECT_FALSE(roomH->getHarigami()->isVisible());
    EXPECT_FALSE(roomH->getGabyou()->isVisible());

    // The pick-up controls carry their items, the screws their numbers.
    EXPECT_EQ(findSelector(aZoom, "onItem")->getTag(), GameSetting::ITEM_DRIVER);
    EXPECT_EQ(findSelector(bZoom, "onItem")->getTag(), GameSetting::ITEM_SAFEKEY);
    EXPECT_EQ(poster->getItemControl()->getTag(), GameSetting::ITEM_CATKEY);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(poster->getScrew(n)->getTag(), n);
    // The key starts above its ledge, drawn small, and its start was noted on entering.
    EXPECT_FLOAT_EQ(poster->getKeyTop(), keyY());
    EXPECT_GT(poster->getKeyTop(), floorY());
    EXPECT_FLOAT_EQ(keyScale(), 0.7f);
    EXPECT_TRUE(h->logContains("でふぉつると:"));
    EXPECT_FALSE(a->isUnlocked());
    EXPECT_FALSE(poster->isAccelerometerEnabled());
}

TEST_F(Stage16, TheBasketGivesTheSafeKeyOnce) {
    h->tapNode(ui()->getChangeRoomButton());
    openBasket();
    EXPECT_TRUE(bZoom->isDrawn());
    EXPECT_EQ(stage->getZoomRoom(), 2);
    EXPECT_EQ(stage->getZoomTag(), 88);
    EXPECT_FALSE(comm()->getRoomB()->getMainView()->isVisible());
    EXPECT_TRUE(h->logContains("Zoom"));

    engine::Node* control = findSelector(bZoom, "onItem");
    h->tapNode(control);
    EXPECT_FALSE(bZoom->getItemSafeKey()->isVisible());
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), GameSetting::ITEM_SAFEKEY);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    h->markLog();
    h->tapNode(control);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    EXPECT_EQ(ui()->getItemSlot(2)->getTag(), 0);
    EXPECT_TRUE(h->logContains("アイテム取得済み"));
}

TEST_F(Stage16, OnlyTheSafeKeyOpensTheSafeAndTheScrewdriverComesOutOnce) {
    openSafe();
    ASSERT_TRUE(aZoom->isDrawn());
    EXPECT_EQ(stage->getZoomRoom(), 1);
    engine::Node* keyhole = findSelector(aZoom, "onSafeKeyhole");
    engine::Node* driverControl = findSelector(aZoom, "onItem");
    // Shut, the screwdriver cannot be reached at all.
    EXPECT_FALSE(driverControl->isDrawn());

    // Nothing selected, then the wrong item: the safe stays shut and says nothing.
    stage->StageItemGetSelector(GameSetting::ITEM_FISH);
    struct {
        const char* what;
        int select;
    } refused[] = {{"nothing selected", 0}, {"the fish", GameSetting::ITEM_FISH}};
    for (auto& c : refused) {
        if (c.select) select(c.select);
        h->audio().clear();
        h->tapNode(keyhole);
        EXPECT_TRUE(aZoom->getCloseSafe()->isVisible()) << c.what;
        EXPECT_FALSE(aZoom->getOpenSafe()->isVisible()) << c.what;
        EXPECT_TRUE(effects().empty()) << c.what;
    }

    give(GameSetting::ITEM_SAFEKEY);
    h->tapNode(keyhole);
    EXPECT_FALSE(aZoom->getCloseSafe()->isVisible());
    EXPECT_TRUE(aZoom->getOpenSafe()->isVisible());
    EXPECT_TRUE(inBar(GameSetting::ITEM_SAFEKEY));  // not used up
    // Again: nothing visible changes.
    h->tapNode(keyhole);
    EXPECT_FALSE(aZoom->getCloseSafe()->isVisible());
    EXPECT_TRUE(aZoom->getOpenSafe()->isVisible());

    ASSERT_TRUE(driverControl->isDrawn());
    h->tapNode(driverControl);
    EXPECT_FALSE(aZoom->getItemDriver()->isVisible());
    EXPECT_TRUE(inBar(GameSetting::ITEM_DRIVER));
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    h->tapNode(driverControl);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
}

TEST_F(Stage16, ScrewsWantTheScrewdriverAndTheNoticeWantsEveryScrewOut) {
    stage->StageItemGetSelector(GameSetting::ITEM_SAFEKEY);
    openPoster();
    struct {
        const char* what;
        int select;
    } refused[] = {{"nothing selected", 0}, {"the safe key", GameSetting::ITEM_SAFEKEY}};
    for (auto& c : refused) {
        if (c.select) select(c.select);
        h->audio().clear();
        for (int n = 1; n <= 4; ++n) tapScrew(n);
        for (int n = 1; n <= 4; ++n)
            EXPECT_TRUE(poster->getScrew(n)->isVisible()) << c.what << " " << n;
        EXPECT_EQ(played("sounds/screwSe.mp3"), 0) << c.what;
    }

    give(GameSetting::ITEM_DRIVER);
    // Three out in any order, one sound each; the notice still holds.
    for (int n : {3, 1, 4}) tapScrew(n);
    EXPECT_EQ(played("sounds/screwSe.mp3"), 3);
    EXPECT_TRUE(poster->getScrew(2)->isVisible());
    tapNotice();
    EXPECT_TRUE(poster->getPaper()->isVisible());
    EXPECT_FALSE(poster->isAccelerometerEnabled());

    // The fourth: one tap takes the notice off and starts the tilt.
    tapScrew(2);
    tapNotice();
    EXPECT_FALSE(poster->getPaper()->isVisible());
    EXPECT_TRUE(h->logContains("ねじをすべて外してあるので、張り紙をを外す"));
    EXPECT_TRUE(poster->isAccelerometerEnabled());
    EXPECT_EQ(engine::Input::instance().accelerometerListener(),
              static_cast<engine::AccelerometerListener*>(poster));
    EXPECT_TRUE(inBar(GameSetting::ITEM_DRIVER));
}

TEST_F(Stage16, TheKeyStaysWhileTheNoticeIsOn) {
    float start = keyY();
    tiltFace(1);
    h->step(120);
    EXPECT_FLOAT_EQ(keyY(), start);
    // Even with the tick run by hand, a visible notice holds the key.
    poster->aUpdate(1.0f / 60);
    EXPECT_FLOAT_EQ(keyY(), start);
    EXPECT_FLOAT_EQ(keyScale(), 0.7f);
}

TEST_F(Stage16, FaceDownTheKeyDropsAPointAFrameGrowingUntilItLands) {
    takeNoticeOff();
    const float top = poster->getKeyTop();
    const float drop = top - floorY();
    ASSERT_GT(drop, 10);
    tiltFace(-1);  // facing up: it stays at its top
    h->step(10);
    EXPECT_FLOAT_EQ(keyY(), top);
    EXPECT_FLOAT_EQ(keyScale(), 0.7f);

    h->tilt(0, 0, 1);
    int frames = 0;
    while (keyY() == top && frames < 3) {
        h->step();
        ++frames;
    }
    ASSERT_FLOAT_EQ(keyY(), top - 1);  // one point in the first frame, not more
    const int steps = int(drop);
    for (int i = 1; i < steps; ++i) {
        h->step();
        ASSERT_FLOAT_EQ(keyY(), top - 1 - float(i)) << "frame " << i;
        // The scale grows linearly: 0.7 + 0.6 * fallen / drop.
        ASSERT_NEAR(keyScale(), 0.7f + 0.6f * float(i + 1) / drop, 1e-4) << "frame " << i;
    }
    // After `drop` frames it is on the ledge at full size but has not settled yet.
    EXPECT_FLOAT_EQ(keyY(), floorY());
    EXPECT_NEAR(keyScale(), 1.3f, 1e-4);
    EXPECT_FALSE(poster->isLanded());
    h->step();
    EXPECT_TRUE(poster->isLanded());
    EXPECT_FLOAT_EQ(keyY(), floorY());
    EXPECT_NEAR(keyScale(), 1.3f, 1e-4);

    // Landed, it stays whatever the tilt.
    tiltFace(-1);
    h->step(30);
    EXPECT_FLOAT_EQ(keyY(), floorY());
}

TEST_F(Stage16, OnlyPastFourTenthsDoesTheKeyMove) {
    takeNoticeOff();
    const float top = poster->getKeyTop();
    const float middle = std::round((top + floorY()) / 2);
    struct Case {
        double z;
        float dir;  // points per frame
    } cases[] = {{0.4, 0}, {-0.4, 0}, {0.0, 0}, {0.41, -1}, {1.0, -1}, {-0.41, 1}, {-1.0, 1}};
    for (const Case& c : cases) {
        poster->getItemKey()->setPositionY(middle);
        tiltFace(c.z);
        float from = keyY();
        h->step(5);
        EXPECT_FLOAT_EQ(keyY(), from + 5 * c.dir) << "z " << c.z;
    }
    // Facing up, it rises no higher than where it started.
    poster->getItemKey()->setPositionY(top - 3);
    tiltFace(-1);
    h->step(10);
    EXPECT_FLOAT_EQ(keyY(), top);
    EXPECT_FLOAT_EQ(keyScale(), 0.7f);
    EXPECT_FALSE(poster->isLanded());
}

TEST_F(Stage16, TheKeyCanBeTakenOnlyOnceItHasLanded) {
    takeNoticeOff();
    h->markLog();
    h->audio().clear();
    tapKey();  // still on its peg
    EXPECT_TRUE(poster->getItemKey()->isVisible());
    EXPECT_FALSE(inBar(GameSetting::ITEM_CATKEY));
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(h->logContains("アイテム"));  // not even a log line

    tiltFace(1);
    h->step(int(poster->getKeyTop() - floorY()) + 2);
    ASSERT_TRUE(poster->isLanded());
    tapKey();
    EXPECT_FALSE(poster->getItemKey()->isVisible());
    EXPECT_TRUE(inBar(GameSetting::ITEM_CATKEY));
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    tapKey();
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    EXPECT_TRUE(h->logContains("アイテム取得済み"));
}

TEST_F(Stage16, ALedgeLevelWithTheKeysStartLandsItAtFullSize) {
    // A layout whose ledge is level with the key leaves no drop to scale over: the key lands at
    // once, drawn at its full size, instead of at a scale divided by zero.
    takeNoticeOff();
    poster->getItemControl()->setPositionY(poster->getKeyTop());
    tiltFace(1);
    h->step(2);
    EXPECT_TRUE(poster->isLanded());
    EXPECT_TRUE(std::isfinite(keyScale()));
    EXPECT_FLOAT_EQ(keyScale(), 1.3f);
}

TEST_F(Stage16, TheCatDoorKeyFirstUnlocksThenOpensAndStaysInTheBar) {
    engine::Node* keyhole = a->getCatKeyHoleControl();
    ASSERT_TRUE(keyhole);
    RoomA* roomA = comm()->getRoomA();

    // No key, or the wrong one: the lock rattles.
    stage->StageItemGetSelector(GameSetting::ITEM_SAFEKEY);
    for (int item : {0, int(GameSetting::ITEM_SAFEKEY)}) {
        if (item) select(item);
        h->audio().clear();
        h->tapNode(keyhole);
        EXPECT_EQ(effects(), std::vector<std::string>{"sounds/lockSe.mp3"}) << item;
        EXPECT_FALSE(a->isUnlocked());
    }
    EXPECT_EQ(a->getCatDoorKeyhole()->getSpriteFrame()->name(), "room_a_key1.png");

    give(GameSetting::ITEM_CATKEY);
    h->audio().clear();
    h->tapNode(keyhole);
    EXPECT_TRUE(a->isUnlocked());
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 1);
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    EXPECT_EQ(a->getCatDoorKeyhole()->getSpriteFrame()->name(), "room_a_key2.png");
    EXPECT_EQ(a->getCatDoor()->getSpriteFrame()->name(), "room_a_catdoor1.png");
    EXPECT_FALSE(roomA->getClearControl()->isVisible());
    EXPECT_TRUE(inBar(GameSetting::ITEM_CATKEY));

    h->tapNode(keyhole);
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_EQ(a->getCatDoor()->getSpriteFrame()->name(), "room_a_catdoor2.png");
    EXPECT_TRUE(roomA->getClearControl()->isDrawn());
    EXPECT_TRUE(inBar(GameSetting::ITEM_CATKEY));
}

}  // namespace
