// The stage scene: the back key, recording clears, the tutorial of stage 1, and building and
// leaving every stage without a leak.
#include <climits>

#include "ResultScene.h"
#include "StageTestEnv.h"
#include "Trick/Trick1.h"
#include "engine/Director.h"
#include "engine/Ref.h"

namespace {

class StageScene : public StageTestEnv {};

TEST_F(StageScene, BackKeyOpensTheStageSelectionOnTheListOfTheStage) {
    for (auto [stageNo, tab] : {std::pair{3, 0}, std::pair{-4, 1}, std::pair{20, 0}}) {
        ASSERT_TRUE(open(stageNo));
        h->markLog();
        h->back();
        EXPECT_TRUE(h->logContains("SceneLinks: stage selection, tab " + std::to_string(tab)))
            << "stage " << stageNo;
        h->step();
        ASSERT_FALSE(h->scene()->getChildren().empty());
        EXPECT_EQ(h->scene()->getChildren().front()->className(), "StageChoise")
            << "stage " << stageNo;
    }
}

TEST_F(StageScene, ClearsAreRecordedOnceAndGiveABellOnTheFirstOnly) {
    struct Case {
        const char* what;
        int storedNormal;  // highest normal stage cleared before
        bool spCleared;    // the special stage cleared before
        int stageNo;
        bool firstClear;
        int normalAfter;
    } cases[] = {
        {"first clear of stage 3", 2, false, 3, true, 3},
        {"stage 3 again", 3, false, 3, false, 3},
        {"stage 5 after stage 7", 7, false, 5, false, 7},
        {"first clear of special 3", 0, false, -3, true, 0},
        {"special 3 again", 0, true, -3, false, 0},
    };
    // With a full purse the bell of a first clear saturates instead of wrapping negative.
    for (int stageNo : {4, -2}) {
        data()->setNormalClearStageNo(3);
        data()->setSpecialClearStageNo(2, false);
        data()->setSuzu(INT_MAX);
        ASSERT_TRUE(open(stageNo));
        stage->onClearStage(comm()->getRoomA()->getClearControl());
        EXPECT_EQ(data()->getSuzuCount(), INT_MAX) << stageNo;
        EXPECT_EQ(engine::Settings::instance().getInteger("ud_suzu_count"), INT_MAX) << stageNo;
    }
    for (const Case& c : cases) {
        data()->setNormalClearStageNo(c.storedNormal);
        data()->setSpecialClearStageNo(3, c.spCleared);
        data()->setSuzu(4);
        ASSERT_TRUE(open(c.stageNo)) << c.what;
        engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->getTag(), c.stageNo) << c.what;
        EXPECT_EQ(comm()->getRoomB()->getClearControl()->getTag(), c.stageNo) << c.what;
        h->markLog();
        stage->onClearStage(exit);
        EXPECT_EQ(data()->getSuzuCount(), c.firstClear ? 5 : 4) << c.what;
        EXPECT_EQ(data()->getNormalClearStageNo(), c.normalAfter) << c.what;
        if (c.stageNo < 0) {
            EXPECT_TRUE(data()->getSpecialClearStageNo(3)) << c.what;
        }
        engine::Scene* next = engine::Director::instance().getNextScene();
        ASSERT_NE(next, nullptr);
        auto* result = next->getChildren().empty()
                           ? nullptr
                           : dynamic_cast<ResultScene*>(next->getChildren().front());
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(result->getStageNo(), c.stageNo) << c.what;
        EXPECT_EQ(result->isFirstClear(), c.firstClear) << c.what;
        EXPECT_GE(played("sounds/clearDoor.mp3"), 1);
    }
}

TEST_F(StageScene, TutorialAdvancesOnlyOnTheEventItsStepAwaits) {
    ASSERT_TRUE(open(1));
    auto* tutorial = dynamic_cast<Trick1Tutorial*>(testsupport::Harness::find(
        comm(), [](engine::Node* n) { return dynamic_cast<Trick1Tutorial*>(n) != nullptr; }));
    ASSERT_NE(tutorial, nullptr);
    // Events in a player's order, with strays: change-room twice at step 1, the first slot early.
    const std::pair<int, int> events[] = {{2, 2}, {2, 2}, {3, 2}, {1, 3}, {0, 3},
                                          {2, 4}, {3, 5}, {3, 5}, {0, 6}, {2, 6}};
    for (auto [event, stepAfter] : events) {
        tutorial->TutorialSelector(event);
        EXPECT_EQ(tutorial->getStep(), stepAfter) << "event " << event;
        for (int a = 1; a <= 6; ++a)
            EXPECT_EQ(tutorial->getArrow(a)->isVisible(), a == stepAfter)
                << "arrow " << a << " after event " << event;
    }
}

TEST_F(StageScene, TutorialArrowFiveHidesWhileTheHintViewIsOpen) {
    ASSERT_TRUE(open(1));
    auto* tutorial = dynamic_cast<Trick1Tutorial*>(testsupport::Harness::find(
        comm(), [](engine::Node* n) { return dynamic_cast<Trick1Tutorial*>(n) != nullptr; }));
    ASSERT_NE(tutorial, nullptr);
    for (int e : {2, 1, 2, 3}) tutorial->TutorialSelector(e);
    ASSERT_EQ(tutorial->getStep(), 5);
    h->step();
    EXPECT_TRUE(tutorial->getArrow(5)->isVisible());
    auto* hint = testsupport::Harness::find(comm()->getRoomA(), [](engine::Node* n) {
        auto* b = dynamic_cast<engine::ControlButton*>(n);
        return b && b->selectorName() == "onHintBtn";
    });
    h->tapNode(hint);
    EXPECT_FALSE(tutorial->getArrow(5)->isVisible());
    h->tapNode(ui()->getBackButton());
    EXPECT_TRUE(tutorial->getArrow(5)->isVisible());
}

// Each step's arrow shows only while what it points at is in sight: never over the hint card
// or the poster, and only in the room it points into (the item slot's in either room).
TEST_F(StageScene, EveryTutorialArrowFollowsWhatIsShown) {
    enum Where { A, AHints, B, BPoster };
    const bool shown[7][4] = {
        {},
        {true, false, false, false},  // 1: the ROOM button, to room B
        {false, false, true, false},  // 2: the key in room B
        {false, false, true, false},  // 3: the ROOM button, back to room A
        {true, false, true, false},   // 4: the first item slot
        {true, false, false, false},  // 5: the cat door
        {true, false, false, false},  // 6: the open door
    };
    const int toStep[] = {2, 1, 2, 3, 0};  // the events that lead from step 1 on
    for (int step = 1; step <= 6; ++step) {
        for (Where where : {A, AHints, B, BPoster}) {
            SCOPED_TRACE("step " + std::to_string(step) + " view " + std::to_string(where));
            ASSERT_TRUE(open(1));
            auto* tutorial = dynamic_cast<Trick1Tutorial*>(testsupport::Harness::find(
                comm(),
                [](engine::Node* n) { return dynamic_cast<Trick1Tutorial*>(n) != nullptr; }));
            ASSERT_NE(tutorial, nullptr);
            for (int i = 0; i < step - 1; ++i) tutorial->TutorialSelector(toStep[i]);
            ASSERT_EQ(tutorial->getStep(), step);
            if (where == B || where == BPoster) comm()->changeShowRoom(2);
            if (where == AHints) {
                h->tapNode(testsupport::Harness::find(comm()->getRoomA(), [](engine::Node* n) {
                    auto* b = dynamic_cast<engine::ControlButton*>(n);
                    return b && b->selectorName() == "onHintBtn";
                }));
                ASSERT_TRUE(hintView() && hintView()->isDrawn());
            }
            if (where == BPoster) {
                h->tapNode(comm()->getRoomB()->getHariBtn());
                ASSERT_TRUE(comm()->getRoomH()->isDrawn());
            }
            h->step();
            for (int a = 1; a <= 6; ++a)
                EXPECT_EQ(tutorial->getArrow(a)->isDrawn(), a == step && shown[step][where])
                    << "arrow " << a;
        }
    }
}

TEST_F(StageScene, OnlyStageOneSendsTutorialEventsFromTheItemBar) {
    ASSERT_TRUE(open(2));
    struct Counter : TutorialDelegate {
        int events = 0;
        void TutorialSelector(int) override { ++events; }
    } counter;
    ui()->setTutorialDelegate(&counter);
    stage->StageItemGetSelector(1);
    h->tapNode(ui()->getItemSlot(1));
    h->tapNode(ui()->getChangeRoomButton());
    EXPECT_EQ(counter.events, 0);
    ui()->setTutorialDelegate(nullptr);
}

TEST_F(StageScene, EveryStageIsBuiltAndLeftAHundredTimesWithoutALeak) {
    const int stages[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                          14, 15, 16, 17, 18, 19, 20, -1, -2, -3, -4, -5};
    auto cycle = [&](int stageNo) {
        h->run(Stage::scene(stageNo));
        h->step(2);
        h->run(engine::Scene::create());
        h->step(2);
        backend.draws.clear();  // the fake backend keeps every draw call otherwise
        backend.texts.clear();
        backend.decoded.clear();
    };
    for (int s : stages) {
        // The caches keep the pictures of the stage last left; after one visit they settle.
        cycle(s);
        const long settled = engine::Ref::liveCount();
        for (int i = 0; i < 100; ++i) {
            cycle(s);
            ASSERT_EQ(engine::Ref::liveCount(), settled) << "stage " << s << ", round " << i;
        }
    }
}

}  // namespace
