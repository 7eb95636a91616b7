// The chooser frame shared by the stage selection and the cat diary: its tabs, the buttons at
// the top right, the page arrows, the help cat and the title music.
#include "ChoiseBaseLayer.h"
#include "ChooserTestEnv.h"
#include "Sounds.h"
#include "TopScene.h"

using namespace engine;

namespace {
// Checks the frame that both chooser screens are built on, partly through the real screens and
// partly on frames taken from ChoiseBaseLayer, which allow entry counts that give several pages.
// Taps go through the harness, and results are read from the running scene, the frame's getters
// and the recorded audio. A tab or menu tap can replace the scene, so the frame and its items are
// looked up again after it. The two screen-shape tests rebuild the harness for each height.
int musicStarts(const RecordingAudio& audio) {
    int n = 0;
    for (auto& e : audio.events()) n += e.kind == RecordingAudio::Event::PlayMusic;
    return n;
}
}  // namespace

class ChooserFrame : public ChooserTestEnv {};

TEST_F(ChooserFrame, TheActiveTabIsInFrontAndOnlyTheOtherTabSwitches) {
    // Mode 0 opens the stage selection and mode 1 the cat diary; both must treat their tabs alike.
    struct Case {
        int mode, tab;
        const char* screen;
    } cases[] = {
        {0, 0, "StageChoise"}, {0, 1, "StageChoise"}, {1, 0, "CatDiary"}, {1, 1, "CatDiary"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " tab " + std::to_string(c.tab));
        if (c.mode == 0)
            openSelect(c.tab);
        else
            openDiary(c.tab);
        ChoiseBase* f = frame();
        ASSERT_NE(f, nullptr);
        Sprite* active = c.tab == 0 ? f->getNormalTab() : f->getSpecialTab();
        Sprite* other = c.tab == 0 ? f->getSpecialTab() : f->getNormalTab();
        EXPECT_EQ(active->frameName(), c.tab == 0 ? "tab_normal_on.png" : "tab_special_on.png");
        EXPECT_EQ(other->frameName(), c.tab == 0 ? "tab_special_off.png" : "tab_normal_off.png");
        // The higher z-order draws the active tab over its neighbour.
        EXPECT_GT(active->getZOrder(), other->getZOrder());

        // The active tab does nothing when touched.
        Scene* before = h->scene();
        h->tapNode(active);
        h->step();
        EXPECT_EQ(h->scene(), before);

        // The other one opens the same screen on the other tab, at once.
        h->tapNode(other);
        h->step();
        ASSERT_NE(h->scene(), before);
        EXPECT_EQ(sceneClass(), c.screen);
        ASSERT_NE(frame(), nullptr);
        // 1 - tab flips between 0 and 1, the two tabs.
        EXPECT_EQ(frame()->getTab(), 1 - c.tab);
        // Both taps fall under this count, so the active tab must also have been silent.
        EXPECT_EQ(played("sounds/commBtnSe.mp3"), 1);
        // The recording outlives the scene, so it is emptied for the next row.
        h->audio().clear();
    }
}

TEST_F(ChooserFrame, TopRightButtonsDependOnTheScreenAndFitOnIt) {
    data()->setSuzu(37);
    struct Case {
        int mode;
        std::vector<int> tags;  // left to right
    } cases[] = {{0, {ChoiseBase::PointMenu, ChoiseBase::TitleMenu}},
                 {1, {ChoiseBase::PointMenu, ChoiseBase::SelectMenu, ChoiseBase::TitleMenu}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // The two calls return different pointer types, which a conditional expression cannot
        // combine; casting both to void makes it valid.
        c.mode == 0 ? (void)openSelect(0) : (void)openDiary(0);
        std::vector<int> tags;
        for (MenuItem* item : menuItems()) {
            tags.push_back(item->getTag());
            // The box is in the menu's coordinates, so its left and right edges are converted to
            // world space before they are compared with the 640 wide screen. Only x is checked, so
            // y stays 0.
            const Rect box = item->getBoundingBox();
            const Vec2 left = frame()->getMenu()->convertToWorldSpace({box.origin.x, 0});
            const Vec2 right =
                frame()->getMenu()->convertToWorldSpace({box.origin.x + box.size.width, 0});
            EXPECT_GE(left.x, 0) << "item " << item->getTag();
            EXPECT_LE(right.x, 640) << "item " << item->getTag();
        }
        EXPECT_EQ(tags, c.tags);
        // The bells only show the stored count; they are not a button.
        MenuItem* bells = menuItem(ChoiseBase::PointMenu);
        ASSERT_NE(bells, nullptr);
        // It sits among the menu items but must be disabled, or a tap on the count would act like
        // a button.
        EXPECT_FALSE(bells->isEnabled());
        auto labels = all<Label>(bells);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front()->getString(), "37");
    }
}

TEST_F(ChooserFrame, HomeAndStageButtonsLeadWhereTheySay) {
    openDiary(1);
    h->tapNode(menuItem(ChoiseBase::SelectMenu));
    h->step();
    EXPECT_EQ(sceneClass(), "StageChoise");
    EXPECT_EQ(frame()->getTab(), 1) << "the stage selection opens on the diary's tab";

    // The item is fetched anew, because the previous tap replaced the diary and its menu.
    h->tapNode(menuItem(ChoiseBase::TitleMenu));
    h->step();
    EXPECT_EQ(sceneClass(), "TopScene");
    // One sound for each of the two taps, as nothing was cleared in between.
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 2);
}

TEST_F(ChooserFrame, PagesHoldFourRowsOfFiveAndTurnRoundInARing) {
    ChoiseBaseLayer* factory = ChoiseBaseLayer::create(0, 0);
    ASSERT_NE(factory, nullptr);
    // The frame is not running in a scene here, so the RefPtr keeps a reference to it for the
    // whole test.
    RefPtr<ChoiseBase> f = factory->getChoiseBase();
    EXPECT_EQ(f->getEntryCount(), 20);
    // 45 entries at 20 to a page fill two pages and leave five for a third.
    f->setEntryCount(45);
    // Page 1 is made, put on the board and registered by the caller before placeEntries runs.
    Layer* first = Layer::create();
    f->addToBoard(first);
    f->setPage(1, first);
    struct Placed {
        int i;
        Layer* page;
        Vec2 at;
    };
    std::vector<Placed> placed;
    // The second function only records where each entry would go, so the layout is tested without
    // building buttons.
    f->placeEntries([] { return Layer::create(); },
                    [&](int i, Layer* page, float x, float y) {
                        placed.push_back({i, page, {x, y}});
                    });
    // This must stop the test on a wrong count, since the loop below indexes placed directly.
    ASSERT_EQ(placed.size(), 45u);
    EXPECT_EQ(f->getPageCount(), 3);

    // Columns and rows are both 107 apart, filled left to right and then downwards. Entry 20 is
    // fifth in the fourth row: x = 5 * 107 = 535, y = 493 - 3 * 107 = 172. Entry 21 starts again
    // at 107, 493 on page 2.
    struct Where {
        int i, page;
        float x, y;
    } where[] = {{1, 1, 107, 493},  {5, 1, 535, 493},  {6, 1, 107, 386},  {20, 1, 535, 172},
                 {21, 2, 107, 493}, {40, 2, 535, 172}, {41, 3, 107, 493}, {45, 3, 535, 493}};
    for (const Where& w : where) {
        SCOPED_TRACE("entry " + std::to_string(w.i));
        const Placed& p = placed[w.i - 1];
        EXPECT_EQ(p.page, f->getPage(w.page));
        EXPECT_FLOAT_EQ(p.at.x, w.x);
        EXPECT_FLOAT_EQ(p.at.y, w.y);
    }
    EXPECT_EQ(f->getPage(2)->getParent(), f->getTableBg());
    EXPECT_TRUE(f->getPage(1)->isVisible());
    EXPECT_FALSE(f->getPage(2)->isVisible());
    EXPECT_FALSE(f->getPage(3)->isVisible());

    // Gives the page number when exactly one page is visible. Otherwise it gives the negated
    // count, 0 for none or -2 for two, which can never equal an expected page.
    auto shown = [&] {
        int visible = 0, which = 0;
        for (int n = 1; n <= 3; ++n)
            if (f->getPage(n)->isVisible()) ++visible, which = n;
        return visible == 1 ? which : -visible;
    };
    // Starting on page 1, three forward turns visit 2 and 3 and wrap to 1.
    const int forward[] = {2, 3, 1};
    for (int expect : forward) {
        f->turnPage(1);
        EXPECT_EQ(f->getCurrentPage(), expect);
        EXPECT_EQ(shown(), expect);
    }
    // The argument is a direction, not a page number: 1 turns forward and 2 turns back.
    f->turnPage(2);  // back from page 1 wraps to the last page
    EXPECT_EQ(f->getCurrentPage(), 3);
    EXPECT_EQ(shown(), 3);
}

TEST_F(ChooserFrame, ArrowsAreDimmedAndOffWithOnePageAndTurnPagesWithMore) {
    openSelect(0);
    ChoiseBase* f = frame();
    ASSERT_NE(f, nullptr);
    for (ControlButton* arrow : {f->getRightBtn(), f->getLeftBtn()}) {
        EXPECT_FALSE(arrow->isEnabled());
        EXPECT_TRUE(arrow->isVisible()) << "shown, dimmed";
        EXPECT_LT(arrow->getOpacity(), 255) << "faded back: nowhere to turn to";
        EXPECT_TRUE(arrow->isCascadeOpacityEnabled());
        // The dimming is a single black sprite of opacity 150 laid in the arrow, on top of the
        // arrow's own reduced opacity.
        auto shades = all<Sprite>(arrow, [](Sprite* s) { return s->getOpacity() == 150; });
        ASSERT_EQ(shades.size(), 1u);
        EXPECT_EQ(shades[0]->getColor(), (Color3B{0, 0, 0}));
    }
    // These tags have the same values as the directions turnPage takes.
    EXPECT_EQ(f->getRightBtn()->getTag(), 1);
    EXPECT_EQ(f->getLeftBtn()->getTag(), 2);

    // A frame with a second page keeps its arrows, and the right one turns forward.
    ChoiseBaseLayer* factory = ChoiseBaseLayer::create(0, 0);
    ASSERT_NE(factory, nullptr);
    ChoiseBase* paged = factory->getChoiseBase();
    // 25 entries are five more than one page holds, which gives the second page.
    paged->setEntryCount(25);
    Layer* first = Layer::create();
    paged->addToBoard(first);
    paged->setPage(1, first);
    paged->placeEntries([] { return Layer::create(); }, [](int, Layer*, float, float) {});
    // Taps need a running scene, so the frame is run as a layer once its pages are in place.
    h->runLayer(paged);
    for (ControlButton* arrow : {paged->getRightBtn(), paged->getLeftBtn()}) {
        EXPECT_TRUE(arrow->isEnabled());
        EXPECT_TRUE(arrow->isVisible());
    }
    // With two pages the right arrow goes 1 to 2 and wraps to 1, and the left arrow then wraps
    // back from 1 to 2.
    h->tapNode(paged->getRightBtn());
    EXPECT_EQ(paged->getCurrentPage(), 2);
    h->tapNode(paged->getRightBtn());
    EXPECT_EQ(paged->getCurrentPage(), 1);
    h->tapNode(paged->getLeftBtn());
    EXPECT_EQ(paged->getCurrentPage(), 2);
}

TEST_F(ChooserFrame, TheTitleMusicRunsOnAndStartsOnlyWhenSilent) {
    // Arriving in silence (from a stage, say) starts the title music.
    openSelect(0);
    EXPECT_EQ(h->audio().currentMusic(), common::Sounds::TITLE_BGM);
    EXPECT_TRUE(h->audio().musicLoops());
    EXPECT_EQ(musicStarts(h->audio()), 1);

    // Between the chooser screens and the title it is not restarted.
    openDiary(0);
    h->run(TopScene::scene());
    openSelect(1);
    // The audio is never cleared in this test, so the count spans all four screens: the first
    // start is still the only one.
    EXPECT_EQ(musicStarts(h->audio()), 1);
}

TEST_F(ChooserFrame, TheWallCoversTallScreensFromTopToBottom) {
    for (float height : {1136.0f, 1386.0f, 1422.0f}) {
        SCOPED_TRACE(height);
        // The old harness is destroyed first; the assignment alone would build the new one while
        // the old one still existed.
        h.reset();
        h = std::make_unique<testsupport::Harness>(&backend, 640, height);
        StageChoise* select = openSelect(0);
        ASSERT_NE(select, nullptr);
        engine::Sprite* wall = select->getChoiseBase()->getBackground();
        ASSERT_NE(wall, nullptr);
        const engine::Size s = wall->getContentSize();
        // The wall's opposite corners are taken to world space, so its position, anchor and scale
        // all count. It may reach past the screen but must not stop short of it.
        const engine::Vec2 lo = wall->convertToWorldSpace({0, 0});
        const engine::Vec2 hi = wall->convertToWorldSpace({s.width, s.height});
        EXPECT_LE(lo.x, 0);
        EXPECT_LE(lo.y, 0);
        EXPECT_GE(hi.x, 640);
        EXPECT_GE(hi.y, engine::Director::instance().getWinSize().height);
    }
}

// A short frame shows the whole design height (letter-boxed): the help cat keeps its place.
TEST_F(ChooserFrame, TheHelpCatStaysOnEveryScreenShape) {
    // The rows are the design height, a shorter frame and a taller one; the cat must be visible in
    // all three.
    struct Case {
        float height;
        bool catShown;
    } cases[] = {{1136, true}, {960, true}, {1386, true}};
    for (const Case& c : cases) {
        h.reset();
        h = std::make_unique<testsupport::Harness>(&backend, 640, c.height);
        StageChoise* select = openSelect(0);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->getChoiseBase()->getHelpCat()->isVisible(), c.catShown)
            << "height " << c.height;
    }
}
