// The play-script matcher and runner against a small scene: which node a NODE means, what the
// inputs do, what a failing expectation says, and that a recorded run replays to the same tree.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "script/NodeQuery.h"
#include "script/Recorder.h"
#include "script/Runner.h"
#include "script/TreeDump.h"

using namespace playscript;

namespace {

// A custom layout class as the game has them, with a raw touch counter.
class PuzzleLayer : public engine::Layer {
  public:
    static PuzzleLayer* create() { return engine::make<PuzzleLayer>(); }
    std::string className() const override { return "Trick9A"; }
    bool init() override {
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    void onTouchMoved(engine::Touch* t) override {
        ++moved;
        last = t->getLocation();
    }
    void onTouchEnded(engine::Touch* t) override {
        ++ended;
        last = t->getLocation();
    }
    int began = 0, moved = 0, ended = 0;
    engine::Vec2 last;
};

engine::Sprite* framedSprite(const std::string& frame, float w, float h) {
    engine::Texture* tex = engine::Texture::create(nullptr, int(w), int(h));
    engine::Sprite* s =
        engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::createWithTexture(tex, frame));
    return s;
}

// Scene: Trick9A layer with
//   a hidden sprite "dial" [num/0.png] and a drawn sprite "dial" [num/1.png] at (100, 200),
//   a menu with an item @onTurn (tag 0) at (300, 400) whose tap advances its tag 0..3 and the
//   sprite's rotation, and a node "drawer" inside a hidden holder.
// A second layer of class Other holds a sprite named "dial" too.
struct Fixture {
    PuzzleLayer* layer = nullptr;
    engine::MenuItem* item = nullptr;
    engine::Sprite* dialShown = nullptr;
    int fired = 0;

    engine::Scene* build() {
        engine::Scene* scene = engine::Scene::create();
        layer = PuzzleLayer::create();
        scene->addChild(layer);

        engine::Sprite* hiddenDial = framedSprite("num/0.png", 20, 20);
        hiddenDial->setName("dial");
        hiddenDial->setVisible(false);
        hiddenDial->setPosition(50, 50);
        layer->addChild(hiddenDial);

        dialShown = framedSprite("num/1.png", 20, 20);
        dialShown->setName("dial");
        dialShown->setPosition(100, 200);
        layer->addChild(dialShown);

        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(0, 0);
        item = engine::MenuItem::create(framedSprite("ui/turn.png", 40, 40), nullptr, nullptr,
                                        [this](engine::Ref*) {
                                            ++fired;
                                            item->setTag((item->getTag() + 1) % 4);
                                            dialShown->setRotation(dialShown->getRotation() + 90);
                                        });
        item->setSelectorName("onTurn");
        item->setTag(0);
        item->setPosition(300, 400);
        menu->addChild(item);
        layer->addChild(menu);

        engine::Node* holder = engine::Node::create();
        holder->setVisible(false);
        engine::Node* drawer = engine::Node::create();
        drawer->setName("drawer");
        holder->addChild(drawer);
        layer->addChild(holder);

        engine::Layer* other = engine::Layer::create();
        engine::Sprite* otherDial = framedSprite("num/9.png", 10, 10);
        otherDial->setName("dial");
        other->addChild(otherDial);
        scene->addChild(other);
        return scene;
    }
};

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Director::instance().setFrameSize(640, 1136);
        engine::Director::instance().setDesignResolution(640, 1136,
                                                         engine::ResolutionPolicy::FixedWidth);
        engine::Director::instance().runWithScene(fixture.build());
        engine::Director::instance().mainLoop();
        host.frame = [] { engine::Director::instance().mainLoop(); };
        host.audio = &audio;
        host.bridge = &bridge;
    }
    void TearDown() override { engine::Director::instance().reset(); }

    // Runs script text on the one runner of the test (its event cursors carry over); returns
    // the error output ("" when it held).
    std::string run(const std::string& text) {
        std::ostringstream err;
        bool ok = runner.run(parseScript(text, "t.play"), err);
        EXPECT_EQ(ok, err.str().empty()) << err.str();
        return err.str();
    }

    Fixture fixture;
    engine::RecordingAudio audio;
    engine::RegistryBridge bridge;
    ScriptHost host;
    Runner runner{host};
};

NodeSpec spec(const std::string& text) {
    NodeSpec s;
    size_t used = 0;
    std::string error;
    EXPECT_TRUE(parseNodeSpec(text, s, used, error)) << error;
    return s;
}

}  // namespace

TEST_F(RunnerTest, NodeMeansTheFirstDrawnMatchInItsClass) {
    engine::Node* root = scriptRoot();
    // The hidden "dial" comes first in drawing order, but the drawn one is meant.
    EXPECT_EQ(findNode(root, spec("Trick9A.dial")), fixture.dialShown);
    // A frame picks the hidden one; being the only match, it is still found.
    engine::Node* hidden = findNode(root, spec("Trick9A.dial[num/0.png]"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isDrawn());
    // The class scopes the search: Other's "dial" is only found through Other.
    EXPECT_EQ(findNode(root, spec("Trick9A.dial[num/9.png]")), nullptr);
    EXPECT_NE(findNode(root, spec("Layer.dial[num/9.png]")), nullptr);
    EXPECT_EQ(findNode(root, spec("Trick9A@onTurn#0")), fixture.item);
    EXPECT_EQ(findNode(root, spec("Trick9A@onTurn#1")), nullptr);
    EXPECT_EQ(findNode(root, spec("MenuItem[ui/turn.png]")), fixture.item);
    EXPECT_EQ(findNode(root, spec("Trick9A")), fixture.layer);
    // The C++ class name works as well as the custom one.
    EXPECT_EQ(findNode(root, spec("PuzzleLayer")), fixture.layer);
    EXPECT_EQ(sceneClass(root), "Trick9A");
}

TEST_F(RunnerTest, PresenceReadsDrawnHiddenAndAbsent) {
    EXPECT_EQ(run("expect Trick9A.dial visible\n"
                  "expect Trick9A.drawer hidden\n"
                  "expect Trick9A.lid absent\n"
                  "expect scene Trick9A\n"),
              "");
}

TEST_F(RunnerTest, TapsReachMenusAndTapUntilStopsAtTheTag) {
    EXPECT_EQ(run("tap Trick9A@onTurn\n"
                  "expect Trick9A@onTurn tag 1\n"
                  "expect Trick9A.dial rotation 90\n"
                  "tap-until Trick9A@onTurn tag 3\n"
                  "expect Trick9A.dial rotation 270 0.5\n"),
              "");
    EXPECT_EQ(fixture.fired, 3);
    // Already there: no tap at all.
    EXPECT_EQ(run("tap-until Trick9A@onTurn tag 3 max 0\n"), "");
    EXPECT_EQ(fixture.fired, 3);
    // A tap beside the item misses it (the raw layer still sees it).
    int began = fixture.layer->began;
    EXPECT_EQ(run("tap Trick9A@onTurn+30,0\n"), "");
    EXPECT_EQ(fixture.fired, 3);
    EXPECT_EQ(fixture.layer->began, began + 1);
}

TEST_F(RunnerTest, DragSendsDownKMovesAndUpEndingAtTheTarget) {
    long frames = engine::Director::instance().frameCount();
    EXPECT_EQ(run("drag 10,10 to Trick9A.dial+5,0 in 4\n"), "");
    EXPECT_EQ(fixture.layer->began, 1);
    EXPECT_EQ(fixture.layer->moved, 4);
    EXPECT_EQ(fixture.layer->ended, 1);
    EXPECT_FLOAT_EQ(fixture.layer->last.x, 105);
    EXPECT_FLOAT_EQ(fixture.layer->last.y, 200);
    EXPECT_EQ(engine::Director::instance().frameCount() - frames, 6);  // a frame after each event
}

TEST_F(RunnerTest, FailuresNameTheLineTheExpectedAndTheFound) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"expect Trick9A.dial hidden", "expected Trick9A.dial hidden, found visible"},
        {"expect Trick9A.lid visible", "expected Trick9A.lid visible, found absent"},
        {"expect Trick9A@onTurn tag 2", "expected Trick9A@onTurn tag 2, found tag 0"},
        {"expect Trick9A.dial frame num/5.png",
         "expected Trick9A.dial frame num/5.png, found num/1.png"},
        {"expect Trick9A.dial x 101", "expected Trick9A.dial x 101 (within 0.01), found 100"},
        {"expect Trick9A.lid y 3", "found no such node in Trick9A"},
        {"expect scene Stage", "expected scene Stage, found Trick9A"},
        {"tap Trick9A.drawer", "expected Trick9A.drawer to be drawn, found it hidden"},
        {"tap Trick9A.lid", "expected Trick9A.lid to tap, found no such node"},
        {"tap-until Trick9A.dial tag 5 max 2", "within 2 taps, found tag -1"},
        {"expect music sounds/bgm.mp3", "expected music sounds/bgm.mp3, found none"},
        {"expect sound sounds/a.mp3", "expected sound sounds/a.mp3, found nothing"},
        {"open title", "cannot open scenes"},
    };
    for (const Case& c : cases) {
        std::string err = run(std::string("frames 1\n") + c.line + "\nframes 1\n");
        EXPECT_NE(err.find("t.play:2: "), std::string::npos) << c.line << "\n" << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.line << "\n" << err;
    }
}

TEST_F(RunnerTest, EventExpectationsMovePastWhatTheyMatched) {
    ENGINE_LOG("door opened");
    audio.playEffect("sounds/a.mp3");
    audio.playEffect("sounds/b.mp3");
    bridge.callStaticVoid("jp/x/Analytics", "sendView", "(Ljava/lang/String;)V",
                          {std::string("Top")});
    EXPECT_EQ(run("expect log door opened\n"
                  "expect no log door opened\n"
                  "expect sound sounds/b.mp3\n"
                  "expect no sound sounds/a.mp3\n"  // before the cursor now
                  "expect bridge sendView Top\n"
                  "expect no bridge jp/x/Analytics.sendView\n"),
              "");
    std::string err = run("expect log door opened\n");
    EXPECT_NE(err.find("expected log \"door opened\""), std::string::npos) << err;
    ENGINE_LOG("door opened");
    EXPECT_NE(run("expect no log door\n").find("expected no log door, found one"),
              std::string::npos);
    // Arguments must match too.
    bridge.callStaticVoid("jp/x/Analytics", "sendView", "(Ljava/lang/String;)V",
                          {std::string("Stage")});
    err = run("expect bridge sendView Top\n");
    EXPECT_NE(err.find("sendView(Stage)"), std::string::npos) << err;
}

TEST_F(RunnerTest, MusicAndTiltAreRead) {
    audio.playMusic("sounds/bgm.mp3", true);
    EXPECT_EQ(run("expect music sounds/bgm.mp3\ntilt 1 0 -1\n"), "");
    EXPECT_DOUBLE_EQ(engine::Input::instance().acceleration().x, 1);
    audio.pauseMusic();
    EXPECT_NE(run("expect music sounds/bgm.mp3\n").find("found sounds/bgm.mp3 (paused)"),
              std::string::npos);
    EXPECT_EQ(run("expect music none\n"), "");
}

TEST_F(RunnerTest, ARecordedRunReplaysToTheSameTree) {
    Recorder recorder("");
    host.recorder = &recorder;
    EXPECT_EQ(run("tap Trick9A@onTurn\nframes 3\ntilt 1 0 -1\n"
                  "touch down 10,10\ntouch move 20,20\nframes 2\ntouch up 20,20\n"
                  "tap Trick9A@onTurn\n"),
              "");
    host.recorder = nullptr;
    std::string first = dumpTree(scriptRoot());
    std::string script = recorder.text();
    EXPECT_NE(script.find("tap 300,400\nframes 3\ntilt 1 0 -1\ntouch down 10,10\n"),
              std::string::npos)
        << script;

    // A fresh scene, the recorded script: the same tree.
    engine::Director::instance().reset();
    Fixture again;
    engine::Director::instance().runWithScene(again.build());
    engine::Director::instance().mainLoop();
    EXPECT_EQ(run(script), "");
    EXPECT_EQ(dumpTree(scriptRoot()), first);
    EXPECT_EQ(again.fired, 2);
    EXPECT_EQ(again.layer->moved, 1);
}
