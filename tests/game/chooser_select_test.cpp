// The stage selection: which stages are open, how they are drawn, and where they lead.
#include <algorithm>
#include <numeric>

#include "ChooserTestEnv.h"
#include "OpeningAnimeScene.h"

using namespace engine;

// Each test saves some progress through data(), opens a tab with openSelect() and reads the drawn
// nodes back, so the progress has to be set before the tab is opened. Tab 0 holds the normal
// stages, numbered 1 to 20, and tab 1 the special ones, numbered -1 to -5. Closed stages show in
// two ways: a normal one has its own lock picture, found by lockPictures(), while the special ones
// share one cover button, found by covers(). Tests that leave the selection tap a button or press
// back, step a frame and then look at the scene that has taken over.
class ChooserSelect : public ChooserTestEnv {
  protected:
    std::vector<Sprite*> lockPictures() const {
        return all<Sprite>(page1(), [](Sprite* s) { return s->frameName() == "stage_lock.png"; });
    }
    std::vector<ControlButton*> covers() const {
        return all<ControlButton>(
            page1(), [](ControlButton* b) { return b->selectorName() == "onUnlockBtn"; });
    }
    // Both ends are included and the direction follows the arguments: range(-1, -5) gives -1, -2,
    // -3, -4, -5, and range(1, 1) gives just 1. The result is therefore never empty.
    static std::vector<int> range(int from, int to) {
        std::vector<int> v;
        for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) v.push_back(i);
        return v;
    }
};

// The stage after the last cleared one is open too, held within 1 to 20: 7 cleared opens 1 to 8,
// 20 cleared stays at 20 because there is no stage 21, and -3 still opens stage 1.
TEST_F(ChooserSelect, NormalStagesOpenOneAfterAnother) {
    struct Case {
        int cleared;
        int lastOpen;
    } cases[] = {{0, 1}, {1, 2}, {7, 8}, {19, 20}, {20, 20}, {-3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cleared " + std::to_string(c.cleared));
        data()->setNormalClearStageNo(c.cleared);
        openSelect(0);
        EXPECT_EQ(entryTags(), range(1, c.lastOpen));
        // Buttons and locks together make up the 20 places, so 7 cleared leaves 8 buttons and 12
        // locks.
        EXPECT_EQ(lockPictures().size(), size_t(20 - c.lastOpen));
        EXPECT_TRUE(covers().empty());
    }
}

// The expected points form a grid of five columns and four rows, 107 apart both ways. Stage 20 is
// fifth in the fourth row: x is 5 * 107 = 535 and y is 493 - 3 * 107 = 172.
TEST_F(ChooserSelect, LockedStagesSitWhereTheirButtonsWouldBe) {
    data()->setNormalClearStageNo(1);
    openSelect(0);
    auto buttons = entryButtons();
    auto locks = lockPictures();
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_EQ(locks.size(), 18u);
    EXPECT_EQ(buttons[0]->getPosition(), Vec2(107, 493));
    EXPECT_EQ(buttons[1]->getPosition(), Vec2(214, 493));
    // With stages 1 and 2 open, the lock at index i belongs to stage i + 3.
    EXPECT_EQ(locks[0]->getPosition(), Vec2(321, 493));   // stage 3
    EXPECT_EQ(locks[17]->getPosition(), Vec2(535, 172));  // stage 20
    EXPECT_EQ(buttons[0]->getPreferredSize(), Size(102, 101));
}

TEST_F(ChooserSelect, StageButtonsShowTwoDigits) {
    // Clearing 19 opens all 20 stages, so that stage - 1 is a valid index for each case below.
    data()->setNormalClearStageNo(19);
    openSelect(0);
    auto buttons = entryButtons();
    ASSERT_EQ(buttons.size(), 20u);
    struct Case {
        int stage;
        std::vector<std::string> digits;
    } cases[] = {
        {4, {"no0.png", "no4.png"}}, {10, {"no1.png", "no0.png"}}, {20, {"no2.png", "no0.png"}}};
    for (const Case& c : cases) {
        // The digits are children of the button's normal background, tens first, and a
        // single-digit stage is padded with a zero.
        NineSlice* bg = buttons[c.stage - 1]->getBackgroundForState(ControlState::Normal);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(childFrames(bg), c.digits) << "stage " << c.stage;
    }
}

TEST_F(ChooserSelect, SpecialStagesOpenAsAGroup) {
    // Locked: five grey icons that are not buttons, and one cover over the row.
    openSelect(1);
    // No status has been set before this point, so the first half relies on the fixture starting
    // with the special group closed.
    EXPECT_TRUE(entryButtons().empty());
    auto greyed =
        all<NineSlice>(page1(), [](NineSlice* n) { return n->frameName() == "stage_icon.png"; });
    ASSERT_EQ(greyed.size(), 5u);
    for (NineSlice* icon : greyed) EXPECT_EQ(icon->getColor(), (Color3B{150, 150, 150}));
    // The third icon stands for stage -3; its digits drop the minus sign and use the "sp" pictures
    // instead of the "no" ones.
    EXPECT_EQ(childFrames(greyed[2]), (std::vector<std::string>{"sp0.png", "sp3.png"}));
    auto cover = covers();
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_EQ(cover[0]->getTag(), 1);
    EXPECT_EQ(cover[0]->getPreferredSize(), Size(569, 83));
    EXPECT_FALSE(cover[0]->getZoomOnTouchDown());
    // It spans the row of five.
    const Rect box = cover[0]->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x, 35);
    // The middle of the cover is compared, not its lower edge: 493 is also the height of the first
    // row on the normal tab.
    EXPECT_FLOAT_EQ(box.origin.y + box.size.height / 2, 493);

    // Unlocked: five buttons tagged with the stage numbers.
    data()->setSpecialStatus(1);
    openSelect(1);
    EXPECT_EQ(entryTags(), range(-1, -5));
    EXPECT_TRUE(covers().empty());
}

// Having cleared stage 1 does not skip the story: with 5 cleared, stage 1 still leads to the
// opening while stage 4 goes straight to play.
TEST_F(ChooserSelect, StageOneAlwaysBeginsWithTheOpening) {
    struct Case {
        int cleared;
        int tapped;
        const char* leadsTo;
    } cases[] = {{0, 1, "OpeningAnimeScene"}, {5, 1, "OpeningAnimeScene"}, {5, 4, "Stage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cleared " + std::to_string(c.cleared) + ", stage " +
                     std::to_string(c.tapped));
        data()->setNormalClearStageNo(c.cleared);
        openSelect(0);
        // Sounds from earlier cases are dropped, so the count of 1 below belongs to this tap.
        h->audio().clear();
        h->tapNode(entryButtons()[c.tapped - 1]);
        h->step();
        EXPECT_EQ(sceneClass(), c.leadsTo);
        EXPECT_EQ(played("sounds/commBtnSe.mp3"), 1);
        // Null when the opening is showing, so the number is checked just in the case that leads
        // to a stage.
        if (auto* st = rootAs<Stage>()) {
            EXPECT_EQ(st->getStageNo(), c.tapped);
        }
    }
}

TEST_F(ChooserSelect, ASpecialStageButtonOpensThatSpecialStage) {
    data()->setSpecialStatus(1);
    openSelect(1);
    // Index 2 is the third button, stage -3. It exists because the status was set before the tab
    // was opened.
    h->tapNode(entryButtons()[2]);
    h->step();
    ASSERT_EQ(sceneClass(), "Stage");
    EXPECT_EQ(rootAs<Stage>()->getStageNo(), -3);
}

TEST_F(ChooserSelect, ReportsItsViewAndTheBackKeyGoesHomeSilently) {
    for (int tab : {0, 1}) {
        // Cleared for each tab, so the comparison below also proves that one opening reports one
        // view and nothing else.
        h->bridge().clearCalls();
        openSelect(tab);
        EXPECT_EQ(analytics(), std::vector<std::string>{"trackView:StageChoise"});
        h->audio().clear();
        h->back();
        h->step();
        EXPECT_EQ(sceneClass(), "TopScene");
        EXPECT_EQ(played("sounds/commBtnSe.mp3"), 0);
    }
}

TEST_F(ChooserSelect, ClearedStagesCarryAStampAndTheNextOneDoesNot) {
    struct Case {
        int tab, normalCleared, status;
        // Special clear flags are numbered 1 to 5, but the buttons carry negative tags, so flags
        // {2, 5} are expected as stamps on -2 and -5.
        std::vector<int> specialCleared;
        std::vector<int> stamped;
    } cases[] = {
        {0, 0, 0, {}, {}},
        {0, 3, 0, {}, {1, 2, 3}},
        {0, 20, 0, {}, range(1, 20)},
        // Special stages follow their own clear flags; a flag without the group open shows no
        // button to stamp.
        {1, 20, 1, {2, 5}, {-2, -5}},
        {1, 20, 0, {2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab) + ", normal cleared " +
                     std::to_string(c.normalCleared));
        data()->setNormalClearStageNo(c.normalCleared);
        data()->setSpecialStatus(c.status);
        // The cases share one save, so flags left by the previous case have to be lowered first;
        // otherwise stage 5 would stay cleared in the last case.
        for (int k = 1; k <= 5; ++k) data()->setSpecialClearStageNo(k, false);
        for (int k : c.specialCleared) data()->setSpecialClearStageNo(k, true);
        openSelect(c.tab);
        std::vector<int> stamped;
        for (ControlButton* b : entryButtons()) {
            auto stamps = all<Sprite>(
                b, [](Sprite* s) { return s->frameName() == StageChoise::kClearStamp; });
            if (stamps.empty()) continue;
            stamped.push_back(b->getTag());
            ASSERT_EQ(stamps.size(), 1u);
            // Drawn over the button's face, in its top right corner, off the number in the
            // middle, and reaching its right edge.
            EXPECT_EQ(stamps[0]->getParent(), b);
            EXPECT_GT(stamps[0]->getZOrder(), 0);
            const Rect box = stamps[0]->getBoundingBox();
            EXPECT_GT(box.origin.x, StageChoise::kButtonWidth * 0.5f);
            EXPECT_GT(box.origin.y, StageChoise::kButtonHeight * 0.5f);
            EXPECT_GE(box.origin.x + box.size.width, StageChoise::kButtonWidth);
        }
        // Tags were gathered in button order, so this checks the order as well as the set. With
        // the special group closed there are no buttons to walk and the list stays empty.
        EXPECT_EQ(stamped, c.stamped);
    }
}
