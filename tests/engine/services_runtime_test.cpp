// Log, notifications, the Java bridge registry, the recording audio engine and the platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Platform.h"

namespace {

TEST(ServicesLog, FormatsLongLinesAndTrimsOldOnes) {
    auto& log = engine::Log::instance();
    log.setEcho(false);
    log.clear();
    // Log indices are counted from here, so the checks hold whether or not `clear` also resets the
    // running total.
    const long start = log.total();
    // Longer than a typical fixed formatting buffer, so a message cut at such a size would fail
    // the comparison below.
    std::string longText(3000, 'x');
    ENGINE_LOG("TrickSelector itemNo:%d %s\n", 7, longText.c_str());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back(), "TrickSelector itemNo:7 " + longText)
        << "newline stripped, nothing cut";
    EXPECT_EQ(log.line(start), log.lines().back());

    // The last 10000 lines at least are kept; older ones go a thousand at a time.
    for (int i = 0; i < 11500; ++i) ENGINE_LOG("line %d", i);
    EXPECT_GE(log.lines().size(), 10000u);
    EXPECT_LT(log.lines().size(), 11000u);
    EXPECT_EQ(log.lines().back(), "line 11499");
    EXPECT_EQ(log.total(), start + 11501);
    EXPECT_EQ(log.line(start), "") << "trimmed away";
    // The long message has index `start`, so "line i" has `start` + 1 + i. The total is `start` +
    // 11501; going back 10000 gives `start` + 1501, which is i = 1500. Indices therefore stay
    // valid after older lines are trimmed. The total itself is one past the last line and gives an
    // empty string.
    EXPECT_EQ(log.line(log.total() - 10000), "line 1500");
    EXPECT_EQ(log.line(log.total() - 1), "line 11499");
    EXPECT_EQ(log.line(log.total()), "");

    std::vector<std::string> sunk;
    log.setSink([&](const std::string& l) { sunk.push_back(l); });
    log.setEcho(true);
    ENGINE_LOG("to the sink");
    // The sink refers to the local `sunk`, so it must be taken out before the test returns; the
    // log outlives it.
    log.setSink(nullptr);
    log.setEcho(false);
    EXPECT_EQ(sunk, std::vector<std::string>{"to the sink"});
    log.clear();
    EXPECT_TRUE(log.lines().empty());
    log.setEcho(true);
}

TEST(ServicesNotifications, ObserversRegisteredAtPostTimeRunInOrder) {
    auto& nc = engine::NotificationCenter::instance();
    // Only the addresses of these three count, as the identities of the observers. Their values
    // are never used.
    int a = 0, b = 0, c = 0;
    std::vector<std::string> order;
    nc.addObserver(&a, "event_come_to_foreground", [&](engine::Ref*) {
        order.push_back("a");
        // Added during a post: not called for this post.
        nc.addObserver(&c, "event_come_to_foreground", [&](engine::Ref*) { order.push_back("c"); });
        // Removed during a post: not called any more, even in this post.
        nc.removeObserver(&b, "event_come_to_foreground");
    });
    // Registered after the observer of `a`, so its turn would come second. The first callback
    // removes it before that, and it stays silent.
    nc.addObserver(&b, "event_come_to_foreground", [&](engine::Ref*) { order.push_back("b"); });
    nc.addObserver(&b, "other", [&](engine::Ref*) { order.push_back("other"); });

    nc.post("event_come_to_foreground");
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    order.clear();
    // Without this the second post would run the first callback again and add another observer for
    // `c`.
    nc.removeAllObservers(&a);
    nc.post("event_come_to_foreground");
    EXPECT_EQ(order, (std::vector<std::string>{"c"}));
    order.clear();
    // Shows that removing `b` from one event left its registration for the other event in place.
    nc.post("other");
    EXPECT_EQ(order, (std::vector<std::string>{"other"}));
    EXPECT_EQ(nc.posted().back(), "other");
    // The notification center outlives this test, and the callbacks refer to its local variables.
    // Whatever is still registered has to go before they do.
    nc.removeAllObservers(&b);
    nc.removeAllObservers(&c);
    order.clear();
    nc.post("event_come_to_foreground");
    EXPECT_TRUE(order.empty());
}

TEST(ServicesJavaBridge, RegistryMatchesNameAndSignatureAndRecordsEveryCall) {
    EXPECT_NE(dynamic_cast<engine::RegistryBridge*>(&engine::JavaBridge::instance()), nullptr)
        << "the default bridge is a registry";
    engine::RegistryBridge bridge;
    std::vector<engine::JavaArg> got;
    // A method is found by class path, name and signature together. The three calls below match
    // fully, differ in the signature, and differ in the class, and only the first reaches this
    // callback.
    bridge.registerMethod("jp/tolv/escape/purrel/Tabbyvault", "trackEvent",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                          [&](const std::vector<engine::JavaArg>& args) { got = args; });
    const std::vector<engine::JavaArg> args{std::string("MainGame"), std::string("Clear"),
                                            std::string("STAGE_1_CLEAR")};
    EXPECT_TRUE(bridge.callStaticVoid("jp/tolv/escape/purrel/Tabbyvault", "trackEvent",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                      args));
    EXPECT_EQ(got, args);
    EXPECT_FALSE(bridge.callStaticVoid("jp/tolv/escape/purrel/Tabbyvault", "trackEvent", "()V", {}))
        << "a different signature is a different method";
    EXPECT_FALSE(bridge.callStaticVoid("jp/tolv/escape/purrel/Missing", "trackEvent",
                                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                       args));
    // Failed calls are recorded too, in call order, each with a flag telling whether a method was
    // found.
    ASSERT_EQ(bridge.calls().size(), 3u);
    EXPECT_TRUE(bridge.calls()[0].found);
    EXPECT_FALSE(bridge.calls()[1].found);
    EXPECT_FALSE(bridge.calls()[2].found);
    EXPECT_EQ(bridge.calls()[2].classPath, "jp/tolv/escape/purrel/Missing");

    engine::JavaBridge::setInstance(&bridge);
    EXPECT_EQ(&engine::JavaBridge::instance(), &bridge);
    // The installed bridge is a local object, so the default must be back before the test ends;
    // otherwise the global access would refer to a destroyed object.
    engine::JavaBridge::setInstance(nullptr);
    EXPECT_NE(&engine::JavaBridge::instance(), &bridge);
}

TEST(ServicesAudio, RecordingEngineTracksTheMusicChannel) {
    EXPECT_NE(dynamic_cast<engine::RecordingAudio*>(&engine::AudioEngine::instance()), nullptr);
    // A recorder of its own, apart from the global engine, starts with no events. That is why the
    // last check can expect the very first event to be the `playMusic` call below.
    engine::RecordingAudio a;
    EXPECT_FALSE(a.isMusicPlaying());
    a.playMusic("sounds/bgm.mp3", true);
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_TRUE(a.musicLoops());
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying()) << "paused music is not playing";
    EXPECT_EQ(a.currentMusic(), "sounds/bgm.mp3");
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.currentMusic(), "");
    // Pausing keeps the current track and stopping forgets it, so after a stop there is nothing
    // left to resume.
    a.resumeMusic();
    EXPECT_FALSE(a.isMusicPlaying()) << "resume does not restart stopped music";

    // Playing the same file twice gives two different positive ids, so each playing sound can be
    // told apart.
    int first = a.playEffect("sounds/commBtnSe.mp3");
    int second = a.playEffect("sounds/commBtnSe.mp3");
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    a.setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(a.musicVolume(), 0.3f);
    ASSERT_FALSE(a.events().empty());
    EXPECT_EQ(a.events().back().kind, engine::RecordingAudio::Event::Volume);
    EXPECT_EQ(a.events().front().kind, engine::RecordingAudio::Event::PlayMusic);
}

TEST(ServicesPlatform, TimeOverrideAndSeededRandomness) {
    auto& p = engine::Platform::instance();
    p.setTimeOverride(engine::TimeOfDay{10, 8, 30});
    EXPECT_EQ(p.localTime().hour, 10);
    EXPECT_EQ(p.localTime().minute, 8);
    // Back to the real clock, whose value the test cannot know. Only the valid ranges are checked
    // from here on.
    p.setTimeOverride(std::nullopt);
    auto t = p.localTime();
    EXPECT_TRUE(t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60);

    p.seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(p.randomInt(0, 2));
    // The same seed must start the same sequence again. Comparing 50 draws from three possible
    // values leaves practically no room for a match by chance.
    p.seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(p.randomInt(0, 2), first[i]);
    for (int v : first) EXPECT_TRUE(v >= 0 && v <= 2);
    for (int i = 0; i < 100; ++i) {
        double d = p.random01();
        EXPECT_TRUE(d >= 0 && d < 1);
    }
}

}  // namespace
