// Scheduler and actions against the frame clock: 60 fixed frames per second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Layer.h"
#include "support/Harness.h"

namespace {

using engine::Actions;
using engine::Node;

// Each test starts with an empty node already on a running scene, so a timer or action put on it
// begins counting with the next step.
class Timing : public ::testing::Test {
  protected:
    void SetUp() override {
        h.run(engine::Scene::create());
        node = Node::create();
        h.scene()->addChild(node);
    }
    /// Frames (counted from 1 after the call) at which `fired` grew, over `frames` frames.
    std::vector<int> framesWhere(const int& counter, int frames) {
        std::vector<int> at;
        // The counter is a reference that callbacks change during h.step(). Starting from its
        // present value lets a test reuse a counter that has already grown.
        int last = counter;
        for (int f = 1; f <= frames; ++f) {
            h.step();
            // A frame in which the counter grows by more than one is still listed once.
            if (counter != last) at.push_back(f);
            last = counter;
        }
        return at;
    }
    testsupport::Harness h;
    // Not owned here. The scene keeps the node alive, so the pointer must not be used after a test
    // has removed the node.
    Node* node = nullptr;
};

// ---------------------------------------------------------------- scheduler

TEST_F(Timing, TimersFireOnTheExpectedFrames) {
    struct Case {
        const char* what;
        float interval;
        // Counts the calls after the first one, so 9 gives ten calls.
        int repeat;
        float delay;
        std::vector<int> frames;
    };
    // A delay takes the place of the first interval: 0.25 s is frame 15, then six frames each lead
    // to 21 and 27. Without a delay the first call waits one interval. As a float, 0.1f is
    // slightly more than six sixtieths, yet frame 6 is expected, so rounding must not cost a
    // frame.
    const Case cases[] = {
        {"once after 0.5 s", 0, 0, 0.5f, {30}},
        {"every frame, nine extra calls", 0, 9, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"every 0.1 s, two extra calls", 0.1f, 2, 0, {6, 12, 18}},
        {"every 0.1 s after 0.25 s", 0.1f, 2, 0.25f, {15, 21, 27}},
        {"every 1/60 s", 1.0f / 60, 3, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fired = 0;
        node->schedule([&](float) { ++fired; }, "t", c.interval, c.repeat, c.delay);
        // Forty frames run past the last expected call at 30, so surplus calls would show up as
        // well.
        EXPECT_EQ(framesWhere(fired, 40), c.frames);
        // The callback refers to this pass's counter, so it must not stay registered into the next
        // row, even if a row failed to run out.
        node->unschedule("t");
    }
}

TEST_F(Timing, OneShotTimerIsGoneAfterFiringAndCanBeScheduledAgainFromItsOwnCallback) {
    int fired = 0;
    // The function captures itself by reference in order to schedule itself again, so it has to
    // stay in scope for as long as the timer may fire.
    std::function<void(float)> again = [&](float) {
        if (++fired < 3) node->scheduleOnce(again, 0.2f, "once");
    };
    node->scheduleOnce(again, 0.2f, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    // 0.2 s is 12 frames, and each new wait starts at the frame that fired. The third call does
    // not reschedule, so nothing follows 36.
    EXPECT_EQ(framesWhere(fired, 60), (std::vector<int>{12, 24, 36}));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(Timing, ReschedulingKeepsOneRegistration) {
    struct Ticker : Node {
        void update(float dt) override {
            ++ticks;
            lastDt = dt;
        }
        int ticks = 0;
        float lastDt = 0;
    };
    auto* t = engine::make<Ticker>();
    h.scene()->addChild(t);
    t->scheduleUpdate();
    t->scheduleUpdate();
    h.step(10);
    EXPECT_EQ(t->ticks, 10) << "scheduling the tick twice still ticks once per frame";
    EXPECT_FLOAT_EQ(t->lastDt, 1.0f / 60);

    // A key scheduled again replaces the first settings; only the new callback runs.
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, "k", 0);
    // Interval 0 means every frame, so a surviving first callback would have counted 60. The
    // replacement fires at frames 30 and 60.
    node->schedule([&](float) { ++second; }, "k", 0.5f);
    h.step(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(Timing, CallbackUnscheduledEarlierInTheSameTickNeverFires) {
    int a = 0, b = 0;
    // "a" is registered first and so runs first in the tick, removing "b" before its turn. On the
    // later frames the same call finds no such key and must do no harm.
    node->schedule(
        [&](float) {
            ++a;
            node->unschedule("b");
        },
        "a", 0);
    node->schedule([&](float) { ++b; }, "b", 0);
    h.step(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);

    // One scheduled during a tick starts with the next frame.
    int c = 0;
    node->schedule(
        [&](float) {
            // Without the isScheduled check each tick would replace the registration of "c", and a
            // replacement made during a tick has to wait for the next frame again.
            if (!node->isScheduled("c")) node->schedule([&](float) { ++c; }, "c", 0);
        },
        "a", 0);
    h.step();
    EXPECT_EQ(c, 0);
    h.step();
    EXPECT_EQ(c, 1);
}

TEST_F(Timing, SchedulesPauseOffStageAndStopOnCleanup) {
    // The RefPtr is needed because the node spends whole frames without a parent to hold it.
    engine::RefPtr<Node> loose = Node::create();
    int fired = 0;
    loose->schedule([&](float) { ++fired; }, "t", 0);
    h.step(5);
    EXPECT_EQ(fired, 0) << "a node that is not running is paused";

    h.scene()->addChild(loose);
    h.step(5);
    // Five steps give five calls; the frames spent off stage are not made up.
    EXPECT_EQ(fired, 5);

    loose->removeFromParent();  // cleanup: the timer is dropped
    h.scene()->addChild(loose);
    h.step(5);
    EXPECT_EQ(fired, 5);
    EXPECT_FALSE(loose->isScheduled("t"));

    // Removed without cleanup: paused, and it resumes when the node comes back.
    loose->schedule([&](float) { ++fired; }, "t", 0);
    // Passing false skips the cleanup, so the timer survives the removal. After the return a
    // single step gives a single call.
    h.scene()->removeChild(loose, false);
    h.step(5);
    EXPECT_EQ(fired, 5);
    h.scene()->addChild(loose);
    h.step(1);
    EXPECT_EQ(fired, 6);
}

TEST_F(Timing, NodeThatRemovesItselfFromItsOwnTimerIsNotCalledAgain) {
    int fired = 0;
    // Counted while the node is alive, so ending at exactly one less means the node is gone and
    // its timer left no counted object behind.
    const long before = engine::Ref::liveCount();
    node->schedule(
        [this, &fired](float) {
            ++fired;
            node->removeFromParent();  // last reference: the node is destroyed inside its callback
        },
        "t", 0);
    // The four further frames would expose a scheduler that still holds the destroyed node's
    // timer.
    h.step(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(engine::Ref::liveCount(), before - 1);
}

// ---------------------------------------------------------------- actions

TEST_F(Timing, SequencesReachEachStepOnItsFrame) {
    // delay 0.5 then hide: still shown after 29 frames, hidden in frame 30.
    node->runAction(Actions::sequence({Actions::delay(0.5f), Actions::hide()}));
    h.step(29);
    EXPECT_TRUE(node->isVisible());
    // Hiding takes no time of its own, so it happens in the frame that ends the delay, and the
    // finished sequence is dropped in that frame too.
    h.step();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Left-over time carries into the next step: two quarter-second delays still end at 30.
    int called = 0;
    node->runAction(Actions::sequence({Actions::delay(0.25f), Actions::delay(0.25f),
                                       Actions::show(), Actions::callFunc([&] { ++called; })}));
    EXPECT_EQ(framesWhere(called, 40), (std::vector<int>{30}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(Timing, IntervalActionsEndExactlyOnTheirValues) {
    node->setPosition(10, 20);
    node->setScale(2);
    node->setOpacity(200);
    node->setRotation(10);
    // spawn runs its parts side by side, counts as one running action and lasts as long as its
    // longest part. Halfway, x is 10 + 30 / 2 = 25, and the scaling has already finished at 2 *
    // 1.5 = 3.
    node->runAction(Actions::spawn({Actions::moveBy(1, {30, -20}), Actions::scaleBy(0.5f, 1.5f),
                                    Actions::fadeOut(0.75f), Actions::rotateTo(1, 90)}));
    h.step(30);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f) << "scale by 1.5 over 0.5 s";
    EXPECT_NEAR(node->getPositionX(), 25, 0.01);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    h.step(30);
    // Compared exactly: the last frame must land on 10 + 30 and 20 - 20, without drift from adding
    // up small steps.
    EXPECT_EQ(node->getPosition(), engine::Vec2(40, 0));
    EXPECT_EQ(node->getOpacity(), 0);
    // rotateTo names the final angle, so the starting 10 degrees is not added.
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Timing, RepeatsAndEasing) {
    int n = 0;
    // Each round starts the whole sequence again, delay included, which spaces the calls six
    // frames apart. After the third nothing more happens within the 30 frames.
    node->runAction(Actions::repeat(
        Actions::sequence({Actions::delay(0.1f), Actions::callFunc([&] { ++n; })}), 3));
    EXPECT_EQ(framesWhere(n, 30), (std::vector<int>{6, 12, 18}));

    int forever = 0;
    // The inner action uses up no time, so repeating it until the frame's time was spent would not
    // end. One round per frame is the rule.
    auto* a = node->runAction(Actions::repeatForever(Actions::callFunc([&] { ++forever; })));
    h.step(4);
    EXPECT_EQ(forever, 4) << "a timeless action repeats once per frame";
    node->stopAction(a);
    h.step(2);
    EXPECT_EQ(forever, 4);

    // A curve may leave the range in between, but it must start at 0 and end at 1, or an eased
    // action would miss its target.
    for (auto e : {engine::Ease::Linear, engine::Ease::In, engine::Ease::Out, engine::Ease::InOut,
                   engine::Ease::BackOut, engine::Ease::BounceOut}) {
        EXPECT_NEAR(engine::applyEase(e, 0), 0, 1e-5);
        EXPECT_NEAR(engine::applyEase(e, 1), 1, 1e-5);
    }
    EXPECT_LT(engine::applyEase(engine::Ease::In, 0.5f), 0.5f);
    EXPECT_GT(engine::applyEase(engine::Ease::Out, 0.5f), 0.5f);
    EXPECT_GT(engine::applyEase(engine::Ease::BackOut, 0.8f), 1.0f) << "overshoots";

    node->setPositionX(0);
    node->runAction(Actions::eased(Actions::moveTo(1, {100, 0}), engine::Ease::In));
    h.step(30);
    // At half time the eased move has covered a quarter of the way, as 0.5 * 0.5 = 0.25 of 100.
    EXPECT_NEAR(node->getPositionX(), 25, 0.01);
    h.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(Timing, ActionsWaitWhileTheNodeIsOffStageAndStopOnRemoval) {
    engine::RefPtr<Node> loose = Node::create();
    loose->runAction(Actions::sequence({Actions::delay(0.1f), Actions::hide()}));
    h.step(20);
    EXPECT_TRUE(loose->isVisible()) << "paused until the node enters";
    h.scene()->addChild(loose);
    // The 20 frames before entering did not count: the 0.1 s delay takes its full six frames from
    // here.
    h.step(6);
    EXPECT_FALSE(loose->isVisible());

    loose->runAction(Actions::sequence({Actions::delay(0.1f), Actions::show()}));
    loose->removeFromParent();
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
    h.scene()->addChild(loose);
    h.step(10);
    // Had the removal merely paused the second sequence, the node would have been shown again
    // within these ten frames.
    EXPECT_FALSE(loose->isVisible());
}

TEST_F(Timing, CallbackThatStopsOrDestroysItsNodeEndsTheSequence) {
    int after = 0;
    // Both callbacks take no time and would run in the same frame, so the sequence has to notice
    // that it was stopped before it moves to the next step.
    node->runAction(Actions::sequence(
        {Actions::callFunc([&] { node->stopAllActions(); }), Actions::callFunc([&] { ++after; })}));
    h.step(3);
    EXPECT_EQ(after, 0);

    // Taken with the node alive and before the new sequence is built, so the count can fall below
    // it only if the node goes and the sequence leaves nothing counted behind.
    const long before = engine::Ref::liveCount();
    node->runAction(Actions::sequence({Actions::delay(0.1f),
                                       Actions::callFunc([&] { node->removeFromParent(); }),
                                       Actions::callFunc([&] { ++after; })}));
    h.step(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(h.scene()->getChildrenCount(), 0u);
    EXPECT_LT(engine::Ref::liveCount(), before) << "the node and its actions are gone";
}

TEST_F(Timing, GameTimeAdvancesWithoutABackendAndStopsWhenPaused) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "t", 0);
    // The run in SetUp may already have produced frames, so the checks are relative to this count.
    const long f0 = h.director().frameCount();
    h.step(30);
    EXPECT_EQ(h.director().frameCount(), f0 + 30);
    // The tolerance is tight: adding up thirty float frame lengths of 1/60 would already be off by
    // about 2.6e-8.
    EXPECT_NEAR(h.director().gameTime(), (f0 + 30) / 60.0, 1e-9);
    EXPECT_EQ(fired, 30);

    h.director().pause();
    h.step(10);
    EXPECT_EQ(fired, 30);
    // Resumed first, so that the next silent stretch is due to stopAnimation alone.
    h.director().resume();
    h.director().stopAnimation();
    h.step(10);
    EXPECT_EQ(fired, 30);
    h.director().startAnimation();
    h.step(1);
    // One step gives one call; the twenty skipped frames are not caught up.
    EXPECT_EQ(fired, 31);
}

}  // namespace
