// Stage 3: the key in the bottom drawer, the keyhole's two taps, and the stage's drawers taking
// the taps of room A's own.
#include "GameSetting.h"
#include "RoomA.h"
#include "Trick/Trick3.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "game/StageTestEnv.h"

namespace {

class Stage3 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(open(3));
        a = dynamic_cast<Trick3A*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<Trick3A*>(n) != nullptr; }));
        ASSERT_TRUE(a);
        top = button("onRackTopBtn");
        bottom = button("onRackBottomBtn");
        keyBtn = button("onKey");
        ASSERT_TRUE(top && bottom && keyBtn && a->getCatKeyHoleControl());
    }
    engine::ControlButton* button(const std::string& selector) const {
        return dynamic_cast<engine::ControlButton*>(
            testsupport::Harness::find(a, [&](engine::Node* n) {
                auto* b = dynamic_cast<engine::ControlButton*>(n);
                return b && b->selectorName() == selector;
            }));
    }
    static std::string frameOf(engine::Sprite* s) {
        return s && s->getSpriteFrame() ? s->getSpriteFrame()->name() : "";
    }
    void takeKeyAndSelectIt() {
        h->tapNode(bottom);
        h->tapNode(keyBtn);
        h->tapNode(ui()->getItemSlot(1));
    }

    Trick3A* a = nullptr;
    engine::ControlButton *top = nullptr, *bottom = nullptr, *keyBtn = nullptr;
};

TEST_F(Stage3, DrawersFlipAndTheKeyCanBeTakenOnlyFromTheOpenBottomDrawer) {
    RoomA* room = comm()->getRoomA();
    EXPECT_EQ(top->getTag(), -1);
    EXPECT_EQ(bottom->getTag(), -1);
    // Closed: the key's button is not there to tap.
    EXPECT_FALSE(keyBtn->isDrawn());

    h->tapNode(top);
    EXPECT_EQ(top->getTag(), 1);
    EXPECT_TRUE(a->getRackOpenTop()->isVisible());
    h->tapNode(top);
    EXPECT_EQ(top->getTag(), -1);
    EXPECT_FALSE(a->getRackOpenTop()->isVisible());
    EXPECT_EQ(played("sounds/rackOpenSe.mp3"), 2);
    // Room A's own drawers under the stage's stay shut.
    EXPECT_FALSE(room->getRackOpenTop()->isVisible());

    h->tapNode(bottom);
    EXPECT_TRUE(a->getRackOpenBottom()->isVisible());
    EXPECT_FALSE(room->getRackOpenBottom()->isVisible());
    ASSERT_TRUE(keyBtn->isDrawn());
    EXPECT_EQ(keyBtn->getTag(), GameSetting::ITEM_CATKEY);
    h->tapNode(keyBtn);
    EXPECT_FALSE(a->getKey()->isVisible());
    EXPECT_EQ(a->getKey()->getTag(), 0);
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), GameSetting::ITEM_CATKEY);
    // Taking it again gives nothing more.
    h->markLog();
    h->tapNode(keyBtn);
    EXPECT_TRUE(h->logContains("アイテム取得済み:key"));
    EXPECT_EQ(ui()->getItemSlot(2)->getTag(), 0);
    // The key's button lies over the drawer's inside only: its front still shuts it.
    h->tap({bottom->getPositionX(), bottom->getPositionY() - 35});
    EXPECT_EQ(bottom->getTag(), -1);
    EXPECT_FALSE(a->getRackOpenBottom()->isVisible());
}

TEST_F(Stage3, KeyholeUnlocksWithTheKeyAndOpensOnTheSecondTap) {
    engine::ControlButton* keyhole = a->getCatKeyHoleControl();
    // No key selected: locked.
    h->markLog();
    h->tapNode(keyhole);
    EXPECT_TRUE(h->logContains("アイテムを選択していません"));
    EXPECT_EQ(played("sounds/lockSe.mp3"), 1);
    EXPECT_NE(keyhole->getTag(), 1);

    takeKeyAndSelectIt();
    ASSERT_EQ(ui()->getSelectedItemNo(), GameSetting::ITEM_CATKEY);
    h->tapNode(keyhole);
    EXPECT_EQ(keyhole->getTag(), 1);
    EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key2.png");
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 1);
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());
    // The key is not used up and stays selected.
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), GameSetting::ITEM_CATKEY);
    EXPECT_EQ(ui()->getSelectedItemNo(), GameSetting::ITEM_CATKEY);

    // Deselect: the unlocked door opens whatever is selected.
    h->tapNode(ui()->getItemSlot(1));
    ASSERT_EQ(ui()->getSelectedItemNo(), 0);
    h->markLog();
    h->tapNode(keyhole);
    EXPECT_TRUE(h->logContains("猫ドアオープン(解錠済み"));
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_FALSE(keyhole->isVisible());
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());
}

}  // namespace
