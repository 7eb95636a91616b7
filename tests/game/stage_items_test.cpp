// The item bar: slots filled and emptied in order, selection by a press, deselection by a second
// press, and the copy of the selection the room container keeps.
#include "StageTestEnv.h"

namespace {

// Drives the item bar through the stage's item calls and through taps on slots, then reads back
// slot tags, picture names and the selected number. A slot's tag doubles as its item number, with
// 0 for empty, so the four tags in slot order describe the whole bar. The selection is held both
// in the bar and in the room container, so the press tests read it from both.
class StageItems : public StageTestEnv {
  protected:
    std::vector<int> slotTags() const {
        std::vector<int> tags;
        // Slots are numbered from 1, not 0.
        for (int s = 1; s <= 4; ++s) tags.push_back(ui()->getItemSlot(s)->getTag());
        return tags;
    }
    std::string slotPicture(int s) const { return ui()->getItemSlot(s)->frameName(); }
};

TEST_F(StageItems, SlotsFillFromTheFirstEmptyOneAndEmptyWhereTheItemIs) {
    ASSERT_TRUE(open(1));
    stage->StageItemGetSelector(5);
    stage->StageItemGetSelector(9);
    EXPECT_EQ(slotTags(), (std::vector<int>{5, 9, 0, 0}));
    EXPECT_EQ(slotPicture(2), "ccbResources/item/thumb/sam_bone.png");

    // Removal goes by item number, not by slot: item 5 leaves slot 1, and 9 stays in slot 2
    // instead of moving up.
    stage->StageThrowAwayItem(5);
    EXPECT_EQ(slotTags(), (std::vector<int>{0, 9, 0, 0}));
    EXPECT_EQ(slotPicture(1), "ccbResources/item/thumb/noitem.png");

    // The gap comes before the never-used slots 3 and 4, so {0, 9, 0, 0} turns into {4, 9, 0, 0}.
    stage->StageItemGetSelector(4);
    EXPECT_EQ(slotTags(), (std::vector<int>{4, 9, 0, 0}));

    // A full bar drops a fifth item and keeps the four it has.
    stage->StageItemGetSelector(1);
    stage->StageItemGetSelector(2);
    stage->StageItemGetSelector(3);
    EXPECT_EQ(slotTags(), (std::vector<int>{4, 9, 1, 2}));
}

TEST_F(StageItems, ThumbnailPathsCoverEveryItemAndFallBackToTheEmptySlot) {
    // Items 1 to 10 have their own picture; 0, 11 and -1 test both sides of that range.
    const std::pair<int, const char*> cases[] = {
        {1, "sam_catkey"}, {2, "sam_driver"},   {3, "sam_boxkey"}, {4, "sam_kubiwa"},
        {5, "sam_fish"},   {6, "sam_kirihuki"}, {7, "sam_kinoko"}, {8, "sam_star"},
        {9, "sam_bone"},   {10, "sam_match"},   {0, "noitem"},     {11, "noitem"},
        {-1, "noitem"},
    };
    for (auto [item, name] : cases)
        EXPECT_EQ(Stage::getItemPathName(item),
                  std::string("ccbResources/item/thumb/") + name + ".png")
            << "item " << item;
}

TEST_F(StageItems, PressSelectsASecondPressDeselectsAndTheContainerFollows) {
    ASSERT_TRUE(open(1));
    stage->StageItemGetSelector(5);
    stage->StageItemGetSelector(9);
    engine::Sprite* highlight = ui()->getHighlight();
    ASSERT_NE(highlight, nullptr);
    // The highlight exists before anything is selected and is only hidden, so one pointer serves
    // the whole test.
    EXPECT_FALSE(highlight->isVisible());

    h->tapNode(ui()->getItemSlot(2));
    EXPECT_EQ(ui()->getSelectedItemNo(), 9);
    EXPECT_EQ(comm()->getSelectedItemNo(), 9);
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_EQ(highlight->getPosition(), ui()->getItemSlot(2)->getPosition());

    // Another filled slot moves the selection; an empty one keeps it.
    h->tapNode(ui()->getItemSlot(1));
    EXPECT_EQ(comm()->getSelectedItemNo(), 5);
    h->tapNode(ui()->getItemSlot(3));
    EXPECT_EQ(ui()->getSelectedItemNo(), 5);
    EXPECT_EQ(comm()->getSelectedItemNo(), 5);

    // The selected slot again: nothing selected, highlight gone, both copies 0.
    h->tapNode(ui()->getItemSlot(1));
    EXPECT_EQ(ui()->getSelectedItemNo(), 0);
    EXPECT_EQ(comm()->getSelectedItemNo(), 0);
    EXPECT_FALSE(highlight->isVisible());
}

TEST_F(StageItems, UsingUpAnItemClearsTheSelectionEvenWhenItIsNotInTheBar) {
    ASSERT_TRUE(open(1));
    stage->StageItemGetSelector(5);
    h->tapNode(ui()->getItemSlot(1));
    ASSERT_EQ(comm()->getSelectedItemNo(), 5);
    // Item 7 was never picked up, so no slot changes, yet the selection of 5 is dropped.
    stage->StageThrowAwayItem(7);
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), 5);
    EXPECT_EQ(ui()->getSelectedItemNo(), 0);
    EXPECT_EQ(comm()->getSelectedItemNo(), 0);
    EXPECT_FALSE(ui()->getHighlight()->isVisible());
}

TEST_F(StageItems, PickingUpPlaysTheSoundExceptForTheBone) {
    ASSERT_TRUE(open(1));
    comm()->TrickSelector(9);
    // Item 9 is the silent one; its tag in slot 1, checked below, shows it was still added.
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 0);
    comm()->TrickSelector(3);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), 9);
    EXPECT_EQ(ui()->getItemSlot(2)->getTag(), 3);
}

TEST_F(StageItems, WithoutAStageDelegateReportsAreSkipped) {
    ASSERT_TRUE(open(1));
    // The container reports to the stage through this delegate. Without it, the slot tag and the
    // zoom tag keep their starting 0.
    comm()->setDelegate(nullptr);
    comm()->TrickSelector(3);
    comm()->TrickThrowAwayItemSelector(3);
    comm()->TrickSetZoomInfo(1, 88);
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), 0);
    EXPECT_EQ(stage->getZoomTag(), 0);
}

}  // namespace
