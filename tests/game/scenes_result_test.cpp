// The result after a clear: what it shows for each kind of stage, what entering it reports and
// asks for, the help cat on short and tall screens, and where its buttons and back key lead.
#include <set>

#include "Result.h"
#include "ResultScene.h"
#include "ScenesTestEnv.h"
#include "Stage.h"
#include "TopScene.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// Each test opens the result for a stage number and a first-or-repeat flag, then checks the nodes,
// sounds, bridge calls and scene changes that follow. Positive numbers are normal stages and
// negative ones special, and saved values that affect the screen are set through data() before
// openResult(). That method runs a fresh scene and hands back its Result, so a pointer from an
// earlier call should not be used after the next one. Sounds are compared with a count taken
// beforehand, while bridge calls are cleared where a test needs to count them per case.
class ResultTest : public ScenesTestEnv {
  protected:
    // The expectations here record a failure without stopping the test, so the method can still
    // return null. Callers assert on the result before they use it.
    Result* openResult(int stageNo, bool first) {
        h->run(ResultScene::scene(stageNo, first));
        scene = root<ResultScene>();
        EXPECT_NE(scene, nullptr);
        Result* r = scene ? scene->getResult() : nullptr;
        EXPECT_NE(r, nullptr);
        return r;
    }
    // A missing sprite becomes the text "(none)", which fails the comparison with a readable
    // message instead of dereferencing null.
    static std::string frameOf(engine::Sprite* s) { return s ? s->frameName() : "(none)"; }
    // Searches the whole running scene for a menu item with exactly this selector, so the spelling
    // and capitals must match the layout's. Returns null, with a failure recorded, when there is
    // none.
    engine::MenuItem* button(const std::string& selector) {
        auto* item = dynamic_cast<engine::MenuItem*>(h->find(h->scene(), [&](engine::Node* n) {
            auto* m = dynamic_cast<engine::MenuItem*>(n);
            return m && m->selectorName() == selector;
        }));
        EXPECT_NE(item, nullptr) << selector;
        return item;
    }

    // Set by openResult() and not updated when the game replaces the scene, which is why tests
    // that leave the result ask root<ResultScene>() again.
    ResultScene* scene = nullptr;
};

// A normal stage has a next one below 20; a special one also needs its group open, so -1 offers -2
// with status 1 but nothing with status 0.
TEST_F(ResultTest, ShowsTheStageNumberCatAndWhetherThereIsANextStage) {
    struct Case {
        int stageNo;
        int specialStatus;
        const char* tens;
        const char* ones;
        const char* cat;
        bool next;
        // One step further from zero, worked out even when no such stage is offered: 20 gives 21
        // and -5 gives -6. The button's visibility, not this number, tells whether the player can
        // go on.
        int nextStageNo;
    } cases[] = {
        {5, 0, "num/0.png", "num/5.png", "ccbResources/cat/cat_5.png", true, 6},
        {12, 0, "num/1.png", "num/2.png", "ccbResources/cat/cat_12.png", true, 13},
        {19, 0, "num/1.png", "num/9.png", "ccbResources/cat/cat_19.png", true, 20},
        {20, 0, "num/2.png", "num/0.png", "ccbResources/cat/cat_20.png", false, 21},
        {-1, 1, "num/0.png", "num/1.png", "ccbResources/cat/cat_sp1.png", true, -2},
        {-3, 1, "num/0.png", "num/3.png", "ccbResources/cat/cat_sp3.png", true, -4},
        {-5, 1, "num/0.png", "num/5.png", "ccbResources/cat/cat_sp5.png", false, -6},
        {-1, 0, "num/0.png", "num/1.png", "ccbResources/cat/cat_sp1.png", false, -2},
        // A damaged save claiming more groups than exist still offers no stage after -5.
        {-5, 3, "num/0.png", "num/5.png", "ccbResources/cat/cat_sp5.png", false, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stageNo) + " status " + std::to_string(c.specialStatus));
        data()->setSpecialStatus(c.specialStatus);
        Result* r = openResult(c.stageNo, true);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(frameOf(r->getTensDigit()), c.tens);
        EXPECT_EQ(frameOf(r->getOnesDigit()), c.ones);
        EXPECT_EQ(frameOf(r->getMessage()), "result_text1.png");
        ASSERT_TRUE(r->getCat() && r->getCat()->getTexture());
        // Only part of the path is compared, so whatever directory stands in front of the picture
        // does not matter.
        EXPECT_NE(r->getCat()->getTexture()->path().find(c.cat), std::string::npos)
            << r->getCat()->getTexture()->path();
        // Only the picture changes: the layout's placeholder keeps its size.
        EXPECT_FLOAT_EQ(r->getCat()->getContentSize().width, 280);
        EXPECT_EQ(r->getNextStageNo(), c.nextStageNo);
        EXPECT_EQ(r->getSpecial(), c.stageNo < 0 ? 1 : 0);
        EXPECT_EQ(r->getNextStageBtn()->isVisible(), c.next);
        // Exactly one of the two is visible: the notice takes over whenever the next-stage button
        // is hidden.
        EXPECT_EQ(r->getCommingSoon()->isVisible(), !c.next);
    }
}

TEST_F(ResultTest, FirstClearIsReportedAndStageSixAsksForAReviewOnce) {
    struct Case {
        int stageNo;
        bool first;
        const char* clearLabel;  // null: no "Clear" event
        // Needs both stage 6 and a first clear: a repeat of 6 and a first clear of 7 ask for
        // nothing.
        bool review;
    } cases[] = {
        {6, true, "STAGE_6_CLEAR", true},      {6, false, nullptr, false},
        {7, true, "STAGE_7_CLEAR", false},     {3, false, nullptr, false},
        {-2, true, "SP_STAGE_2_CLEAR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stageNo) + (c.first ? " first" : " repeat"));
        h->bridge().clearCalls();
        // Recorded sounds are not cleared between cases, so the chime is checked as a rise of one
        // over this count.
        const int chimes = played("sounds/resultSe.mp3");
        Result* r = openResult(c.stageNo, c.first);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(frameOf(r->getMessage()), c.first ? "result_text1.png" : "result_text2.png");
        EXPECT_EQ(calls("trackView"), (std::vector<std::vector<std::string>>{{"Result"}}));
        auto events = calls("trackEvent");
        if (c.clearLabel) {
            ASSERT_EQ(events.size(), 1u);
            // A special stage's label drops the minus sign and gains a prefix: -2 is reported as
            // SP_STAGE_2_CLEAR.
            EXPECT_EQ(events[0], (std::vector<std::string>{"MainGame", "Clear", c.clearLabel}));
        } else {
            EXPECT_TRUE(events.empty());
        }
        EXPECT_EQ(calls("ReviewGoogleReview").size(), c.review ? 1u : 0u);
        EXPECT_EQ(played("sounds/resultSe.mp3"), chimes + 1);
        // The dialog and the icons are requested once on every entry, repeated clears included,
        // unlike the clear event and the review.
        EXPECT_EQ(calls("showDialogOnDemand").size(), 1u);
        EXPECT_EQ(calls("NendStartIcons").size(), 1u);
        h->stepSeconds(1);
        // Counted again after a second of frames, to show that the request is tied to entering the
        // scene and is not repeated or delayed while it runs.
        EXPECT_EQ(calls("ReviewGoogleReview").size(), c.review ? 1u : 0u);
    }
    // Leaving takes the icons down again.
    h->bridge().clearCalls();
    h->run(TopScene::scene());
    EXPECT_EQ(calls("NendStopIcons").size(), 1u);
}

TEST_F(ResultTest, BellsLabelShowsTheStoredCount) {
    data()->setSuzu(4);
    Result* r = openResult(2, true);
    ASSERT_TRUE(r && r->getPointBase());
    // Asserted before the first child is read, and it also shows that the count is drawn by a
    // single label.
    ASSERT_EQ(r->getPointBase()->getChildrenCount(), 1u);
    auto* label = dynamic_cast<engine::Label*>(r->getPointBase()->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "4");
    EXPECT_EQ(label->getFontName(), "HiraKakuProN-W6");
    EXPECT_FLOAT_EQ(label->getFontSize(), 25);
}

TEST_F(ResultTest, SpecialStagesCarryTheirMarkBesideTheNumber) {
    for (auto [stageNo, marked] : {std::pair{-2, true}, std::pair{2, false}, std::pair{-5, true}}) {
        Result* r = openResult(stageNo, true);
        ASSERT_NE(r, nullptr);
        // The mark exists for normal stages as well and is merely hidden there, so a null pointer
        // is a failure in every case.
        ASSERT_NE(r->getSpMark(), nullptr);
        EXPECT_EQ(r->getSpMark()->isVisible(), marked) << stageNo;
    }
}

// Short frames show the whole design height (letter-boxed), so the help cat always has room.
TEST_F(ResultTest, HelpCatShownOnEveryScreenShape) {
    struct Case {
        float w, h;
        bool helpCat;
    } cases[] = {{640, 960, true}, {640, 1136, true}, {768, 1024, true}, {720, 1280, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        // The window size has to be set before the scene is opened, because the layout under test
        // is the one built for that size.
        start(c.w, c.h);
        Result* r = openResult(4, true);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getHelpCat()->isVisible(), c.helpCat);
        EXPECT_TRUE(r->getCatMessage()->isVisible());
    }
}

TEST_F(ResultTest, TheWallFillsEveryPhoneShape) {
    for (Shape shape : kTallShapes) {
        SCOPED_TRACE(std::to_string(int(shape.w)) + "x" + std::to_string(int(shape.h)));
        start(shape.w, shape.h);
        Result* r = openResult(3, true);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(coversWindow(r->getBackground()));
    }
}

// Forty entries with the fixed seeds 0 to 39 give the same draws on every run, so the test cannot
// pass or fail by chance.
TEST_F(ResultTest, HelpMessageIsDrawnAnewOnEveryEntry) {
    std::set<std::string> seen;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Platform::instance().seed(uint32_t(seed));
        Result* r = openResult(8, false);
        ASSERT_NE(r, nullptr);
        const std::string tip = frameOf(r->getCatMessage());
        EXPECT_TRUE(tip == "result_help1.png" || tip == "result_help2.png" ||
                    tip == "result_help3.png" || tip == "result_help4.png")
            << tip;
        seen.insert(tip);
    }
    // Each tip was already checked to be one of four pictures, so four different ones mean that
    // every picture turned up.
    EXPECT_EQ(seen.size(), 4u);
}

// The sign of the stage number picks the tab: stage 4 leads to tab 0 and stage -2 to tab 1, for
// the selection and the diary alike. The back key goes to the selection as its button does, but
// without the click.
TEST_F(ResultTest, ButtonsAndTheBackKeyLeadWhereTheySay) {
    struct Case {
        int stageNo;
        const char* selector;  // "" = the back key
        const char* expectLog;
        bool click;
    } cases[] = {
        {4, "onStageChoise", "SceneLinks: stage selection, tab 0", true},
        {-2, "onStageChoise", "SceneLinks: stage selection, tab 1", true},
        {4, "onCatDiary", "SceneLinks: cat diary, tab 0", true},
        {-2, "onCatDiary", "SceneLinks: cat diary, tab 1", true},
        {-2, "onHome", "SceneLinks: title", true},
        {4, "", "SceneLinks: stage selection, tab 0", false},
        {-3, "", "SceneLinks: stage selection, tab 1", false},
    };
    // Also needed further down: with the special group closed, the result of stage -1 would hide
    // its next-stage button.
    data()->setSpecialStatus(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stageNo) + " " + c.selector);
        ASSERT_NE(openResult(c.stageNo, false), nullptr);
        // Several cases expect the same line, such as the first and the sixth, so the log is
        // marked afresh for each of them.
        h->markLog();
        const int clicks = played("sounds/commBtnSe.mp3");
        if (*c.selector)
            h->tapNode(button(c.selector));
        else
            h->back();
        h->step();
        EXPECT_TRUE(h->logContains(c.expectLog));
        EXPECT_EQ(played("sounds/commBtnSe.mp3"), clicks + (c.click ? 1 : 0));
        EXPECT_EQ(root<ResultScene>(), nullptr);  // it has been replaced
    }

    // Next stage: the stage scene of the following stage, normal or special.
    for (auto [stageNo, next] : {std::pair{19, 20}, std::pair{-1, -2}}) {
        ASSERT_NE(openResult(stageNo, true), nullptr);
        h->tapNode(button("onNextDay"));
        h->step();
        ASSERT_NE(root<Stage>(), nullptr) << stageNo;
        EXPECT_EQ(root<Stage>()->getStageNo(), next);
    }

    // The recommendation wall opens over the result.
    ASSERT_NE(openResult(9, false), nullptr);
    h->tapNode(button("onOSusume"));
    h->step();
    // Bridge calls are not cleared in this test, so a count of one also shows that none of the
    // earlier buttons opened the wall.
    EXPECT_EQ(calls("showWall").size(), 1u);
    EXPECT_NE(root<ResultScene>(), nullptr);
}

TEST_F(ResultTest, HiddenNextStageButtonCannotBeTapped) {
    Result* r = openResult(20, true);
    ASSERT_NE(r, nullptr);
    // Without this the tap would prove nothing: the test needs a button that is present in the
    // layout but hidden.
    ASSERT_FALSE(r->getNextStageBtn()->isVisible());
    // The tap goes to the place where the button would be, just as a player's finger could land
    // there.
    h->tap(testsupport::Harness::centerOf(r->getNextStageBtn()));
    h->step();
    EXPECT_NE(root<ResultScene>(), nullptr);
}

}  // namespace
