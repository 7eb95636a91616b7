// Timelines of layout files played through the frame loop at 60 frames per second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "engine/Audio.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Plays keyframe timelines from layout text and checks values, completion reports and sounds at
// exact frames. The fixture reads the text, puts the root into a running scene and keeps the
// animation manager; the tests then advance time in steps of 1/60 s. Time moves only with those
// steps, so a delegate set after the read still hears of a timeline that began during it. TestCat
// records completions as the delegate, while the fixture records the same events through a
// callback, which lets the tests compare both routes.
class TestCat : public Layer,
                public MemberAssigner,
                public SelectorResolver,
                public AnimationDelegate {
  public:
    static TestCat* create() { return make<TestCat>(); }
    std::string className() const override { return "TestCat"; }
    bool onAssignMember(Ref* target, const char* memberName, Node* node) override {
        LAYOUT_MEMBER("cat", cat);
        return false;
    }
    MenuCallback onResolveMenuSelector(Ref*, const char*) override { return nullptr; }
    ControlCallback onResolveControlSelector(Ref*, const char*) override { return nullptr; }
    void completedAnimationSequenceNamed(const char* name) override { completed.push_back(name); }

    RefPtr<Sprite> cat;
    std::vector<std::string> completed;
};

// At 60 frames per second "walk" has position keys on frames 0, 30 and 60, and its opacity track
// begins at 15f, which is 0.25 s. The sprite's own opacity of 128 differs from both opacity keys,
// so it shows whether the track has begun. "hop" has its last key at 0.4 s but a stated length of
// 1 s, which keeps the two ends apart.
const char* kCat = R"(atlas atlas/test.plist
class TestCat
  sprite cat
    member cat
    frame cat1.png
    pos 100 100
    opacity 128
timeline walk autoplay
  track cat position
    0     100 100
    0.5   200 100
    1     200 300  inout
  track cat frame
    0     cat1.png
    0.5   cat2.png
  track cat opacity
    15f   255
    1     0
timeline hop
  length 1
  track cat position
    0     100 100
    0.4   100 400  out
)";

class LayoutTimelineTest : public enginetest::LayoutTest {
  protected:
    LoaderLibrary lib;
    RefPtr<TestCat> cat;
    RefPtr<AnimationManager> anim;
    std::vector<std::string> callbacks;

    void SetUp() override {
        LayoutTest::SetUp();
        writeFile("ccbi/cat.ccbi", kCat);
        lib.registerClass<TestCat>("TestCat");
    }
    void TearDown() override {
        // The test's references go first, so that the base class takes down an engine that nothing
        // here still holds on to.
        anim.reset();
        cat.reset();
        LayoutTest::TearDown();
    }

    // Reads the file, puts the root in a running scene and listens to its timelines.
    void readIntoScene() {
        // The reader ends with this function; the manager lives on through the field and the root.
        RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
        cat = dynamic_cast<TestCat*>(reader->readNodeGraphFromFile("ccbi/cat.ccbi"));
        ASSERT_TRUE(cat) << reader->lastError();
        anim = reader->getAnimationManager();
        ASSERT_TRUE(anim);
        anim->setDelegate(cat.get());
        anim->setCompletedCallback([this](const std::string& name) { callbacks.push_back(name); });
        // Joining the scene is what lets the timeline advance with the frames.
        runScene()->addChild(cat);
    }

    Vec2 catPos() const { return cat->cat->getPosition(); }
};

}  // namespace

TEST_F(LayoutTimelineTest, AutoplayRunsOnReadAndReportsCompletionOnce) {
    readIntoScene();
    EXPECT_EQ(anim->autoPlayName(), "walk");
    EXPECT_EQ(anim->runningSequenceName(), "walk");
    EXPECT_FLOAT_EQ(anim->duration("walk"), 1.0f);
    // 59 frames are just short of the 1 s length; the next frame completes it.
    frames(59);
    EXPECT_TRUE(cat->completed.empty());
    frames(1);
    EXPECT_EQ(cat->completed, std::vector<std::string>{"walk"});
    EXPECT_EQ(callbacks, std::vector<std::string>{"walk"});
    EXPECT_EQ(anim->runningSequenceName(), "");
    EXPECT_EQ(catPos(), Vec2(200, 300));
    EXPECT_EQ(cat->cat->getOpacity(), 0);
    // Two more seconds, enough for two further rounds if the timeline repeated or reported again.
    frames(120);
    EXPECT_EQ(cat->completed.size(), 1u);
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(LayoutTimelineTest, KeyframeValuesAreExactOnTheirFrames) {
    readIntoScene();
    // Values of time 0 are applied on read; the opacity track has not begun.
    EXPECT_EQ(catPos(), Vec2(100, 100));
    EXPECT_EQ(cat->cat->frameName(), "cat1.png");
    EXPECT_EQ(cat->cat->getOpacity(), 128);
    frames(10);
    EXPECT_EQ(cat->cat->getOpacity(),
              128);  // before its first keyframe a track leaves the node alone
    // The first segment lasts 0.5 s, or 30 frames. After 10 of them a third of the way is done:
    // 100 + 100 / 3, about 133.3.
    EXPECT_NEAR(catPos().x, 100 + 100 * 10 / 30.0, 1e-3);
    frames(5);  // 0.25 s
    EXPECT_EQ(cat->cat->getOpacity(), 255);
    // Frame 15 of 30 is half of the way from 100 to 200. The picture has not changed, since frame
    // keys switch at their time and are not blended.
    EXPECT_EQ(catPos(), Vec2(150, 100));
    EXPECT_EQ(cat->cat->frameName(), "cat1.png");
    frames(15);  // 0.5 s
    EXPECT_EQ(catPos(), Vec2(200, 100));
    EXPECT_EQ(cat->cat->frameName(), "cat2.png");
    frames(15);  // 0.75 s: half way through an ease-in-out segment
    // Easing in and out is symmetric, so the midpoint equals the linear one: halfway from 100 to
    // 300 is 200.
    EXPECT_NEAR(catPos().y, 200, 1e-3);
    frames(5);
    // At frame 50 a linear move would be at 100 + 200 * 20 / 30, about 233.3. The eased value must
    // be more than 10 beyond it, so linear movement cannot pass.
    EXPECT_GT(catPos().y, 100 + 200 * (50 - 30) / 30.0 + 10)
        << "eased (ahead of linear after the midpoint)";
    frames(10);  // 1 s
    EXPECT_EQ(catPos(), Vec2(200, 300));
}

TEST_F(LayoutTimelineTest, StoppedTimelineReportsNothing) {
    struct Way {
        const char* name;
        // A plain function pointer; the lambdas below capture nothing and therefore convert to it.
        void (*stop)(TestCat*, AnimationManager*);
    } ways[] = {
        {"stop()", [](TestCat*, AnimationManager* a) { a->stop(); }},
        {"root stopAllActions()", [](TestCat* c, AnimationManager*) { c->stopAllActions(); }},
        {"root removed", [](TestCat* c, AnimationManager*) { c->removeFromParent(); }},
    };
    for (const Way& w : ways) {
        readIntoScene();
        frames(20);
        // 20 frames in, the cat is between two keys, so movement after the stop would show.
        Vec2 at = catPos();
        w.stop(cat.get(), anim.get());
        EXPECT_EQ(anim->runningSequenceName(), "") << w.name;
        // Only 40 frames of the timeline were left, so a stop that failed would have been reported
        // by now.
        frames(100);
        EXPECT_TRUE(cat->completed.empty()) << w.name;
        EXPECT_TRUE(callbacks.empty()) << w.name;
        EXPECT_EQ(catPos(), at) << w.name;
        // The old scene is cleared and the references are dropped, so the next way starts with a
        // new cat and a new manager.
        Director::instance().reset();
        anim.reset();
        cat.reset();
    }
}

TEST_F(LayoutTimelineTest, RunningAnotherTimelineReplacesTheFirstSilently) {
    readIntoScene();
    frames(20);
    EXPECT_TRUE(anim->runAnimationsForSequenceNamed("hop"));
    // An unknown name is refused and leaves "hop" running, as the next check shows.
    EXPECT_FALSE(anim->runAnimationsForSequenceNamed("nope"));
    EXPECT_EQ(anim->runningSequenceName(), "hop");
    // The key at time 0 applies as soon as the timeline is started, before a frame has passed. It
    // brings the cat back from about 166.7.
    EXPECT_EQ(catPos(), Vec2(100, 100));
    // 24 frames are 0.4 s, the last key of "hop".
    frames(24);
    EXPECT_EQ(catPos(), Vec2(100, 400));
    frames(35);
    EXPECT_TRUE(cat->completed.empty());  // "hop" lasts 1 s, past its last key
    frames(1);
    // Only "hop" is listed: the replaced "walk" did not complete and is not reported.
    EXPECT_EQ(cat->completed, std::vector<std::string>{"hop"});
}

TEST_F(LayoutTimelineTest, CompletionHandlerMayStartTheNextTimeline) {
    readIntoScene();
    // Replaces the fixture's callback and starts a timeline from inside the completion report of
    // another. The manager must not wipe out the new run when the handler returns.
    anim->setCompletedCallback([this](const std::string& name) {
        callbacks.push_back(name);
        if (name == "walk") anim->runAnimationsForSequenceNamed("hop");
    });
    frames(60);
    EXPECT_EQ(anim->runningSequenceName(), "hop");
    // "hop" lasts 60 frames; the additional one leaves room for the frame in which it was started.
    frames(61);
    EXPECT_EQ(callbacks, (std::vector<std::string>{"walk", "hop"}));
    EXPECT_EQ(cat->completed, (std::vector<std::string>{"walk", "hop"}));
}

TEST_F(LayoutTimelineTest, TimelineWaitsWhileTheRootIsOutsideTheScene) {
    RefPtr<TestCat> loose = readLayout<TestCat>("ccbi/cat.ccbi", "TestCat");
    ASSERT_TRUE(loose);
    AnimationManager* a = AnimationManager::of(loose);
    ASSERT_TRUE(a);  // kept by the root after the reader is gone
    a->setDelegate(loose.get());
    // Longer than the whole timeline, so it would have completed if time counted outside the
    // scene.
    frames(100);
    EXPECT_TRUE(loose->completed.empty());
    EXPECT_EQ(loose->cat->getPosition(), Vec2(100, 100));
    runScene()->addChild(loose);
    // The full 60 frames are needed from here, so the time spent outside the scene was not added
    // up.
    frames(60);
    EXPECT_EQ(loose->completed, std::vector<std::string>{"walk"});
}

TEST_F(LayoutTimelineTest, ManagerOutlivingItsRootIsHarmless) {
    Director::instance().reset();  // empty caches on both sides of the count
    long before = Ref::liveCount();
    {
        readIntoScene();
        frames(5);
        cat->removeFromParent();
        cat.reset();
        // The frame lets pending references go. Before it, the root could still be alive in spite
        // of the two calls above.
        frames(1);  // the root and its tree are gone; the manager is still held here
        // With its root gone the manager refuses to start a timeline it would otherwise know.
        EXPECT_FALSE(anim->runAnimationsForSequenceNamed("walk"));
        EXPECT_EQ(anim->runningSequenceName(), "");
        anim->tick(1.0f);
        anim.reset();
        // Drops the scene and what the reads cached, matching the reset before the first count.
        // Otherwise those objects would look like leaks.
        Director::instance().reset();
    }
    AutoreleasePool::instance().drain();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(LayoutTimelineTest, SoundKeysPlayOnceWhenReached) {
    // The sound files must exist before the layout is read, because a missing one makes the reader
    // refuse the layout.
    writeFile("sounds/boom.mp3", "sound");
    writeFile("sounds/tick.mp3", "sound");
    writeFile("ccbi/boom.ccbi",
              "class TestCat\n  node fuse\ntimeline explode autoplay\n  track fuse sound\n"
              "    0     sounds/tick.mp3\n    0.5   sounds/boom.mp3\n    1     sounds/tick.mp3\n");
    RecordingAudio audio;
    AudioEngine::setInstance(&audio);
    // Keeps only the effect starts, in the order they were played.
    auto played = [&] {
        std::vector<std::string> v;
        for (const auto& e : audio.events())
            if (e.kind == RecordingAudio::Event::PlayEffect) v.push_back(e.path);
        return v;
    };
    RefPtr<TestCat> boom = readLayout<TestCat>("ccbi/boom.ccbi", "TestCat");
    ASSERT_TRUE(boom);
    runScene()->addChild(boom);
    EXPECT_EQ(played(), std::vector<std::string>{"sounds/tick.mp3"});  // the key at 0, on read
    // Frame 29 is just before the key at 0.5 s; the single frame after it reaches the key.
    frames(29);
    EXPECT_EQ(played().size(), 1u);
    frames(1);
    EXPECT_EQ(played(), (std::vector<std::string>{"sounds/tick.mp3", "sounds/boom.mp3"}));
    // Runs to frame 90, half a second past the end, so a last key that played twice would be
    // noticed.
    frames(60);
    EXPECT_EQ(played(),
              (std::vector<std::string>{"sounds/tick.mp3", "sounds/boom.mp3", "sounds/tick.mp3"}));
    // The engine holds only the address of the local recorder, so it is detached before that goes
    // out of scope.
    AudioEngine::setInstance(nullptr);

    writeFile("ccbi/silent.ccbi",
              "layer\n  node n\ntimeline t\n  track n sound\n    0 sounds/none.mp3\n");
    RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
    // This timeline is not started by itself, yet the read fails: sounds are checked when the file
    // is read, not when they are due.
    EXPECT_EQ(reader->readNodeGraphFromFile("ccbi/silent.ccbi"), nullptr);
    EXPECT_EQ(reader->lastError(), "layout ccbi/silent.ccbi:5: missing sound \"sounds/none.mp3\"");
}
