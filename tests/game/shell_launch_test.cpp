// Start-up of the application object, its life cycle, and the screen on different shapes.
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "ShellTestEnv.h"
#include "engine/Director.h"
#include "engine/Layer.h"

namespace {

using Kind = engine::RecordingAudio::Event::Kind;

// Runs the AppDelegate against a recording audio engine and a recording Java bridge, and checks
// what start-up, a trip to the background and different frame sizes leave in the director. The
// director is one shared object, so the fixture resets it before and after each test and loads it
// with settings that start-up has to replace. A test builds an AppDelegate and calls run(), and
// the first scene is running only after a following mainLoop(). The results are then read from the
// director, the audio events and the bridge calls.
class Launch : public ShellTestEnv {
  protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        auto& d = engine::Director::instance();
        d.reset();
        d.setFrameSize(720, 1280);
        // A scale of 3 and, below, an interval of 1/30 differ from the 1 and 1/60 expected after
        // run(), so those checks pass only if start-up sets both values itself.
        d.setContentScaleFactor(3);
        d.setDisplayStats(true);
        d.setDepthTest(true);
        d.setAnimationInterval(1.0 / 30);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        ShellTestEnv::TearDown();
    }
};

TEST_F(Launch, StartsInOrderAndOnlyOnce) {
    auto& director = engine::Director::instance();
    // The icon ads are stopped after the sounds are loaded and before the first scene runs.
    size_t audioAtStopIcons = 0;
    // Starts as true, the opposite of the expected value, so the later check also fails if the
    // callback never ran.
    bool sceneRunningAtStopIcons = true;
    bridge.registerMethod("jp/tolv/escape/purrel/Tabbyvault", "NendStopIcons", "()V",
                          [&](const std::vector<engine::JavaArg>&) {
                              audioAtStopIcons = audio.events().size();
                              sceneRunningAtStopIcons = director.getRunningScene() != nullptr;
                          });
    AppDelegate app;
    EXPECT_EQ(engine::Application::instance(), &app);
    ASSERT_TRUE(app.run());

    EXPECT_TRUE(director.hasView());
    EXPECT_EQ(director.getDesignResolution().width, 640);
    EXPECT_EQ(director.getDesignResolution().height, 1136);
    EXPECT_FLOAT_EQ(director.getWinSize().width, 640);
    EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.0f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);

    // Sounds: the twelve preloads, then the volume; nothing plays yet.
    const auto& ev = audio.events();
    ASSERT_EQ(ev.size(), 13u);
    for (size_t i = 0; i < 12; ++i)
        EXPECT_TRUE(ev[i].kind == Kind::PreloadMusic || ev[i].kind == Kind::PreloadEffect);
    EXPECT_EQ(ev[12].kind, Kind::Volume);
    EXPECT_FLOAT_EQ(ev[12].value, 0.3f);
    // The callback saw all 13 events, so the twelve preloads and the volume change came before the
    // icon call.
    EXPECT_EQ(audioAtStopIcons, 13u);
    EXPECT_FALSE(sceneRunningAtStopIcons);

    // The only Java call of start-up.
    ASSERT_EQ(bridge.calls().size(), 1u);
    EXPECT_EQ(bridge.calls()[0].method, "NendStopIcons");
    EXPECT_TRUE(bridge.calls()[0].found);

    director.mainLoop();
    EXPECT_NE(director.getRunningScene(), nullptr) << "the splash runs";

    // A second run (a second surface) starts nothing again.
    EXPECT_FALSE(app.run());
    EXPECT_EQ(bridge.calls().size(), 1u);
    EXPECT_EQ(audio.events().size(), 13u);
}

TEST_F(Launch, BackgroundPausesSoundAndForegroundOnlyRestartsTheLoop) {
    auto& director = engine::Director::instance();
    AppDelegate app;
    app.run();
    director.mainLoop();
    audio.playMusic("sounds/game_lanternhum_5_town22.mp3", true);
    // Drops the start-up and play events, so that the two pause events sit at indexes 0 and 1.
    audio.clear();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_FALSE(audio.isMusicPlaying());
    ASSERT_EQ(audio.events().size(), 2u);
    EXPECT_EQ(audio.events()[0].kind, Kind::PauseMusic);
    EXPECT_EQ(audio.events()[1].kind, Kind::PauseEffects);
    // The count is taken after the pause, so the next mainLoop() must leave it alone and the one
    // after the return must add exactly one.
    const long frames = director.frameCount();
    director.mainLoop();
    EXPECT_EQ(director.frameCount(), frames) << "no frames while in the background";

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    EXPECT_EQ(audio.events().size(), 2u) << "music and effects are not resumed";
    EXPECT_FALSE(audio.isMusicPlaying());
    director.mainLoop();
    EXPECT_EQ(director.frameCount(), frames + 1);
}

TEST_F(Launch, TheFullWidthIsShownOnEveryScreenShape) {
    struct Shape {
        float w, h;
        float visibleHeight;
    };
    const std::vector<Shape> shapes = {
        {640, 1136, 1136},                                   // the design shape
        {1080, 1920, 1137.7778f}, {1080, 2400, 1422.2222f},  // taller: more height
        {768, 1024, 1136},  // wider: the whole design, letter-boxed at the sides
        {640, 960, 1136},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(std::to_string(int(s.w)) + "x" + std::to_string(int(s.h)));
        auto& director = engine::Director::instance();
        // Each shape starts from an empty director. The frame size has to be set before run(),
        // because start-up fits the design to it.
        director.reset();
        director.setFrameSize(s.w, s.h);
        AppDelegate app;
        app.run();
        EXPECT_FLOAT_EQ(director.getWinSize().width, 640);
        EXPECT_NEAR(director.getWinSize().height, s.visibleHeight, 0.01);
        EXPECT_FLOAT_EQ(director.getContentScaleFactor(), 1.0f);
        // The smaller ratio wins, so the whole design fits. For 1080x2400 the ratios are 1.6875
        // and 2.1127; 1.6875 is used and the visible height is 2400 / 1.6875 = 1422.22. For
        // 768x1024 they are 1.2 and 0.9014, and the height stays 1136.
        EXPECT_NEAR(director.pixelsPerPoint(), std::min(s.w / 640, s.h / 1136), 1e-4);
    }
}

}  // namespace
