// Counting, the frame's pool, scene replacement and the Director's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Layer.h"
#include "support/Harness.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::Scene;
using Events = std::vector<std::string>;

// Checks how long counted objects live, how scenes replace one another and how the Director maps
// the frame to design points. Live-object counts are compared with a baseline taken in the same
// test, and traced scenes log entering, leaving and destruction so that the order can be read off
// as one list. Most changes take effect only when a frame is stepped: that is when a requested
// scene swap happens and the autorelease pool lets go of new objects.
TEST(Counting, FactoryObjectsLiveUntilTheEndOfTheFrameUnlessKept) {
    testsupport::Harness h;
    h.run(Scene::create());
    const long base = engine::Ref::liveCount();
    Node* dropped = Node::create();
    Node* kept = Node::create();
    h.scene()->addChild(kept);
    // The pool's hold is the only one here, while the kept node is also held by its parent and so
    // stands at two.
    EXPECT_EQ(dropped->referenceCount(), 1);
    EXPECT_EQ(kept->referenceCount(), 2);
    EXPECT_EQ(engine::Ref::liveCount(), base + 2);
    h.step();
    EXPECT_EQ(engine::Ref::liveCount(), base + 1) << "the unkept one is released by the frame";
    EXPECT_EQ(kept->referenceCount(), 1);
}

TEST(Counting, ObjectsPooledWhileDrainingWaitForTheNextDrain) {
    struct Chain : engine::Ref {
        explicit Chain(int n) : left(n) {}
        // Each link makes its successor while it is being destroyed, so new objects enter the pool
        // in the middle of a drain.
        ~Chain() override {
            if (left > 0) (new Chain(left - 1))->autorelease();
        }
        int left;
    };
    const long base = engine::Ref::liveCount();
    auto& pool = engine::AutoreleasePool::instance();
    // Empties whatever was pooled before, so that the sizes checked below count only the chain.
    pool.drain();
    (new Chain(2))->autorelease();
    pool.drain();
    // Chain(2) is gone and Chain(1), pooled by its destructor, waits. A drain that also worked
    // through new arrivals would leave 0 here. The next drain brings in Chain(0), and the last one
    // ends the chain.
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(engine::Ref::liveCount(), base + 1);
    pool.drain();
    pool.drain();
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(engine::Ref::liveCount(), base);
}

TEST(Counting, NodeKeptByACountedFieldOutlivesItsRemovedParent) {
    testsupport::Harness h;
    h.run(Scene::create());
    struct Holder {
        RefPtr<Node> member;
    } holder;
    const long base = engine::Ref::liveCount();
    {
        auto* parent = Node::create();
        auto* child = Node::create();
        child->setTag(7);
        parent->addChild(child);
        h.scene()->addChild(parent);
        holder.member = child;
        child->runAction(engine::Actions::delay(10));
        // The frame empties the pool, leaving the scene as the parent's only owner and the parent
        // and the holder as the child's two.
        h.step();
        parent->removeFromParent();  // the parent goes away at once
    }
    // Only the child is left over the baseline: the parent is gone, and so is the ten-second
    // delay, well before its time.
    EXPECT_EQ(engine::Ref::liveCount(), base + 1);
    ASSERT_TRUE(holder.member);
    EXPECT_EQ(holder.member->getParent(), nullptr);
    EXPECT_EQ(holder.member->getTag(), 7);
    EXPECT_EQ(holder.member->referenceCount(), 1);
    EXPECT_FALSE(holder.member->isRunning());
    EXPECT_EQ(holder.member->getNumberOfRunningActions(), 0u) << "removal cleaned it up";
    h.scene()->addChild(holder.member);  // still usable
    h.step();
    EXPECT_TRUE(holder.member->isRunning());
    // The scene is now the node's only owner, so removing the children destroys it and the count
    // returns to the baseline.
    holder.member.reset();
    h.scene()->removeAllChildren();
    EXPECT_EQ(engine::Ref::liveCount(), base);
}

/// A busy scene: layers with input switched on, actions, timers, callbacks that capture nodes.
Scene* busyScene() {
    auto* scene = Scene::create();
    auto* layer = engine::Layer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    layer->setAccelerometerEnabled(true);
    scene->addChild(layer);
    auto* box = engine::ColorLayer::create({10, 20, 30, 255}, 50, 50);
    layer->addChild(box, 1, 5);
    // The counted pointer is copied into the callbacks below. The box owns its action and the
    // action's callback owns the box, a cycle that counting alone cannot free. It is broken only
    // when leaving the scene stops the actions and timers, which is what the leak test relies on.
    RefPtr<Node> captured(box);
    box->runAction(engine::Actions::repeatForever(engine::Actions::sequence(
        {engine::Actions::moveBy(0.1f, {1, 0}),
         engine::Actions::callFunc([captured] { captured->setOpacity(100); })})));
    layer->schedule([captured](float) { captured->setRotation(1); }, "spin", 0);
    layer->scheduleUpdate();
    return scene;
}

TEST(Counting, ReplacingTheSceneAThousandTimesLeaksNothing) {
    testsupport::Harness h;
    const long base = engine::Ref::liveCount();
    h.run(busyScene());
    h.step(3);
    // Read after a few frames, when the pool no longer holds objects left from building the scene,
    // so it is the steady cost of one busy scene.
    const long withOne = engine::Ref::liveCount();
    for (int i = 0; i < 1000; ++i) {
        h.director().replaceScene(busyScene());
        // Every replacement gets its own frame. Without it the requests would pile up and only the
        // last scene would ever enter.
        h.step();
    }
    EXPECT_EQ(engine::Ref::liveCount(), withOne) << "each old scene went with everything under it";
    EXPECT_EQ(engine::Input::instance().accelerometerListener(),
              dynamic_cast<engine::Layer*>(h.scene()->getChildren().front()))
        << "the newest scene's layer receives the accelerometer";
    // The running scene counts as live too, so the baseline taken before it can be reached only
    // after the reset.
    h.director().reset();
    EXPECT_EQ(engine::Ref::liveCount(), base) << "a reset leaves nothing behind";
    EXPECT_EQ(h.director().getRunningScene(), nullptr);
}

// ---------------------------------------------------------------- scene replacement

struct TracedScene : Scene {
    static TracedScene* create(std::string n, Events* ev) {
        auto* s = engine::make<TracedScene>();
        s->name = std::move(n);
        s->ev = ev;
        return s;
    }
    // Writes to the list while the scene is being destroyed, so the list must still exist at that
    // moment.
    ~TracedScene() override { ev->push_back(name + " destroyed"); }
    void onEnter() override {
        ev->push_back(name + " enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        ev->push_back(name + " ready");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        // The base class runs first, so the check below sees the state after its clean-up; a
        // Director that had already let go of the scene would show up as "exit after being
        // dropped".
        Scene::onExit();
        // Nodes of a leaving scene may still ask for the running scene: it is still this one.
        bool current = engine::Director::instance().getRunningScene() == this;
        ev->push_back(name + (current ? " exit" : " exit after being dropped"));
    }
    std::string name;
    Events* ev = nullptr;
};

TEST(Director, ReplacementWaitsForTheNextFrameAndTheOldSceneLeavesFirst) {
    Events ev;  // outlives the harness, which destroys the last scene
    testsupport::Harness h;
    h.run(TracedScene::create("old", &ev));
    ev.clear();
    auto* next = TracedScene::create("new", &ev);
    h.director().replaceScene(next);
    EXPECT_TRUE(ev.empty()) << "nothing happens before the next frame";
    EXPECT_NE(h.director().getRunningScene(), next);
    EXPECT_EQ(h.director().getNextScene(), next);
    h.step();
    // The old scene is destroyed before the new one enters, so the two never run side by side and
    // the old one's memory is free by then.
    EXPECT_EQ(ev, (Events{"old exit", "old destroyed", "new enter", "new ready"}));
    EXPECT_EQ(h.director().getRunningScene(), next);
}

TEST(Director, OnlyTheLastOfSeveralReplacementsInAFrameEnters) {
    Events ev;  // outlives the harness, which destroys the last scene
    testsupport::Harness h;
    h.run(TracedScene::create("first", &ev));
    ev.clear();
    h.director().replaceScene(TracedScene::create("skipped", &ev));
    h.director().replaceScene(TracedScene::create("last", &ev));
    h.step();
    // The running scene leaves once, not once per request. The skipped scene is destroyed last
    // because the pool still holds it until the frame ends.
    EXPECT_EQ(ev, (Events{"first exit", "first destroyed", "last enter", "last ready",
                          "skipped destroyed"}))
        << "the skipped one never entered; it was released with the frame's pool";
}

TEST(Director, EndLetsTheSceneLeaveAtTheNextFrame) {
    Events ev;  // outlives the harness, which destroys the last scene
    testsupport::Harness h;
    h.run(TracedScene::create("title", &ev));
    ev.clear();
    h.director().end();
    // end() only records the request. The scene leaves inside the next frame, so code that calls
    // end() from a running scene can still finish.
    EXPECT_FALSE(h.director().isEnded());
    h.step();
    EXPECT_EQ(ev, (Events{"title exit", "title destroyed"}));
    EXPECT_TRUE(h.director().isEnded());
    EXPECT_EQ(h.director().getRunningScene(), nullptr);
    h.step();  // frames after the end are harmless
}

TEST(Director, WindowSizeShowsTheFullWidthOrTheWholeDesign) {
    testsupport::Harness h;
    struct Case {
        float fw, fh;
        float winH;
        float ppp;
        float viewX;  // left edge of the drawn column on the frame, in pixels
    };
    // The scale is the smaller of width / 640 and height / 1136, unless the frame is tall enough
    // for the full width. For 640 x 960 it is 960 / 1136, about 0.845, so the column is 540.8
    // pixels wide and 99.2 are left over; half of that, 49.6, is cut to the whole pixel 49. For
    // 720 x 1560 the scale is 1.125 and the window becomes about 1386.7 points high.
    const Case cases[] = {
        // As tall as the design or taller: the full width, the height follows the frame.
        {640, 1136, 1136, 1, 0},
        {1280, 2272, 1136, 2, 0},
        {1080, 1920, 640 * 1920 / 1080.0f, 1080 / 640.0f, 0},
        {720, 1560, 640 * 1560 / 720.0f, 720 / 640.0f, 0},
        // Shorter: the whole 1136-point height, centred between side bands.
        {640, 960, 1136, 960 / 1136.0f, 49},
        {768, 1024, 1136, 1024 / 1136.0f, 95},
        {1536, 2048, 1136, 2048 / 1136.0f, 191},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.fw)) + "x" + std::to_string(int(c.fh)));
        h.director().setFrameSize(c.fw, c.fh);
        EXPECT_FLOAT_EQ(h.director().getWinSize().width, 640);
        EXPECT_FLOAT_EQ(h.director().getWinSize().height, c.winH);
        EXPECT_FLOAT_EQ(h.director().pixelsPerPoint(), c.ppp);
        const engine::Rect view = h.director().getViewport();
        EXPECT_FLOAT_EQ(view.minX(), c.viewX);
        EXPECT_NEAR(view.size.width, 640 * c.ppp, 1e-3);
        EXPECT_FLOAT_EQ(view.size.height, c.fh);
        // The drawn column's corners are the design's corners; the bands lie outside 0..640.
        engine::Vec2 topLeft = h.director().frameToDesign({view.minX(), 0});
        engine::Vec2 bottomRight = h.director().frameToDesign({view.maxX(), c.fh});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        // Frame y grows downwards and design y upwards, so the frame's top row is the window
        // height and its bottom edge is 0.
        EXPECT_FLOAT_EQ(topLeft.y, c.winH);
        EXPECT_NEAR(bottomRight.x, 640, 1e-3);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
        if (c.viewX > 0) {
            // On the 640 x 960 frame, pixel 1 maps to (1 - 49) / 0.845, about -57, and pixel 639
            // to about 698. Points in the bands are not clamped to the design's edges.
            EXPECT_LT(h.director().frameToDesign({1, c.fh / 2}).x, 0);
            EXPECT_GT(h.director().frameToDesign({c.fw - 1, c.fh / 2}).x, 640);
        }
    }
    // The Director is shared, so the usual frame size is put back; a new layer takes its size from
    // the current window.
    h.director().setFrameSize(640, 1136);
    EXPECT_EQ(engine::Layer::create()->getContentSize(), engine::Size(640, 1136));
}

TEST(Director, ApplicationStartsOnce) {
    struct App : engine::Application {
        bool applicationDidFinishLaunching() override {
            ++launches;
            return true;
        }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
        int launches = 0;
    } app;
    // Constructing the object is enough to register it; run() has not been called yet.
    EXPECT_EQ(engine::Application::instance(), &app);
    EXPECT_TRUE(app.run());
    // A second run() is refused and does not launch again, so the counter stays at 1.
    EXPECT_FALSE(app.run());
    EXPECT_EQ(app.launches, 1);
}

}  // namespace
