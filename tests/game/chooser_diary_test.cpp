// The cat diary: which cats are shown, how their icons are made, and where it leads.
#include "ChooserTestEnv.h"

using namespace engine;

// Opens the diary with chosen clear counts and reads back its board: cleared entries are buttons
// tagged with the cat's number, the rest are placeholder slices. Progress is stored before each
// opening, and the tests then look at tags, child pictures and positions, or tap an entry and
// follow it to its page. The last test covers the view report and the way out by the back key.
class ChooserDiary : public ChooserTestEnv {
  protected:
    // Matches slices whose only sprite child is the blank icon. Slices directly under a
    // ControlButton are button backgrounds and are left out, so cleared cats cannot be counted as
    // placeholders.
    std::vector<NineSlice*> placeholders() const {
        return all<NineSlice>(page1(), [](NineSlice* n) {
            return n->getParent() && !dynamic_cast<ControlButton*>(n->getParent()) &&
                   childFrames(n) == std::vector<std::string>{"icon_cat00.png"};
        });
    }
};

TEST_F(ChooserDiary, ClearedStagesShowTheirCats) {
    struct Case {
        int tab;
        int normalCleared;
        std::vector<int> specialCleared;
        std::vector<int> shown;
    } cases[] = {
        {0, 0, {}, {}},
        {0, 3, {}, {1, 2, 3}},
        {0, 20, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        // Special cats follow their own clear flags only, not the unlocked groups.
        {1, 20, {4}, {4}},
        {1, 0, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + ", normal cleared " +
                     std::to_string(c.normalCleared));
        data()->setNormalClearStageNo(c.normalCleared);
        // The rows share one save folder, so all five flags are lowered first; a flag raised for
        // one row would otherwise carry over to the next.
        for (int k = 1; k <= 5; ++k) data()->setSpecialClearStageNo(k, false);
        for (int k : c.specialCleared) data()->setSpecialClearStageNo(k, true);
        openDiary(c.tab);
        EXPECT_EQ(entryTags(), c.shown);
        // Buttons and placeholders together must fill the tab: three cleared normal stages leave
        // 17 placeholders, and special cat 4 alone leaves four.
        const size_t entries = c.tab == 0 ? 20 : 5;
        EXPECT_EQ(placeholders().size(), entries - c.shown.size());
    }
}

TEST_F(ChooserDiary, ACatIconCarriesItsPictureAndNumber) {
    struct Case {
        int tab, entry;
        std::vector<std::string> pictures;  // icon, tens, ones
    } cases[] = {
        {0, 7, {"ccbResources/cat/icon/icon_cat07.png", "no0.png", "no7.png"}},
        {0, 12, {"ccbResources/cat/icon/icon_cat12.png", "no1.png", "no2.png"}},
        {1, 3, {"ccbResources/cat/icon/icon_catsp03.png", "sp0.png", "sp3.png"}},
    };
    // With everything cleared no entry is missing from the buttons, so entry n sits at index n -
    // 1.
    data()->setNormalClearStageNo(20);
    for (int k = 1; k <= 5; ++k) data()->setSpecialClearStageNo(k, true);
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + ", entry " + std::to_string(c.entry));
        openDiary(c.tab);
        ControlButton* button = entryButtons()[c.entry - 1];
        NineSlice* bg = button->getBackgroundForState(ControlState::Normal);
        EXPECT_EQ(bg->frameName(), "diary_icon.png");
        // Both the icon name and the digits are padded to two places: entry 7 uses icon_cat07,
        // then digits 0 and 7, in that child order.
        EXPECT_EQ(childFrames(bg), c.pictures);
        auto kids = bg->getChildren();
        ASSERT_EQ(kids.size(), 3u);
        EXPECT_EQ(kids[0]->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(kids[1]->getPosition(), Vec2(102 - 47, 101 - 27));
        EXPECT_EQ(kids[2]->getPosition(), Vec2(102 - 27, 101 - 27));
        EXPECT_FLOAT_EQ(kids[2]->getScale(), 1.1f);
    }
}

TEST_F(ChooserDiary, ACatOpensItsPageOnTheDiarysTab) {
    data()->setNormalClearStageNo(0);
    // Only special cat 2 is cleared, so the first button is cat 2. The picture name then proves
    // that both the entry's number and the tab reached the page.
    data()->setSpecialClearStageNo(2, true);
    openDiary(1);
    h->audio().clear();
    h->tapNode(entryButtons()[0]);
    CatDiaryDialog* page = openDialog<CatDiaryDialog>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getCatPicture()->frameName(), "ccbResources/cat/diary/diary_catsp2.png");
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 1);
}

TEST_F(ChooserDiary, ReportsItsViewAndTheBackKeyGoesHomeSilently) {
    // Cleared before opening, because opening the screen is what sends the view.
    h->bridge().clearCalls();
    openDiary(0);
    EXPECT_EQ(analytics(), std::vector<std::string>{"trackView:CatDiary"});
    h->audio().clear();
    h->back();
    h->step();
    EXPECT_EQ(sceneClass(), "TopScene");
    // Unlike the home button at the top right, the back key makes no button sound.
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 0);
}
