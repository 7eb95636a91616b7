// The back key and the accelerometer, through layers and plain listeners.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "support/Harness.h"

namespace {

using Events = std::vector<std::string>;

// Sends back-key presses and accelerometer samples through the engine's input object and checks
// which listeners hear them, in what order and how often. Layers built on this class write each
// call to a shared event list that the test owns, and plain listeners cover use without a scene.
// The harness supplies the frames: a back press is delivered at once, while samples arrive as
// frames are stepped. Listeners may vanish during or between deliveries, so several tests destroy
// one and then carry on.
class KeyLayer : public engine::Layer {
  public:
    // The event list is borrowed, not owned, so it must outlive the layer. The tests declare it
    // before the harness for that reason.
    static KeyLayer* create(std::string n, Events* ev) {
        auto* l = engine::make<KeyLayer>();
        l->name = std::move(n);
        l->ev = ev;
        return l;
    }
    void keyBackClicked() override { ev->push_back(name + " back"); }
    void didAccelerate(const engine::Acceleration& a) override {
        samples.push_back(a);
        ev->push_back(name + " tilt");
    }
    std::string name;
    Events* ev = nullptr;
    std::vector<engine::Acceleration> samples;
};

TEST(BackKey, ReachesEveryRunningLayerThatEnabledItInRegistrationOrder) {
    Events ev;
    testsupport::Harness h;
    h.run(engine::Scene::create());
    auto* a = KeyLayer::create("a", &ev);
    auto* b = KeyLayer::create("b", &ev);
    auto* quiet = KeyLayer::create("quiet", &ev);
    a->setKeypadEnabled(true);
    b->setKeypadEnabled(true);
    // Enabled but never added to the scene, so it is not running and must hear nothing.
    auto* offStage = KeyLayer::create("off", &ev);
    offStage->setKeypadEnabled(true);
    h.scene()->addChild(a);
    h.scene()->addChild(b);
    h.scene()->addChild(quiet);
    h.back();
    EXPECT_EQ(ev, (Events{"a back", "b back"}));

    ev.clear();
    // Two separate ways to stop listening are covered at once: switching the keypad off, and
    // leaving the scene while it is still on.
    a->setKeypadEnabled(false);
    b->removeFromParent();
    h.back();
    EXPECT_TRUE(ev.empty());
}

TEST(BackKey, ListenerDestroyedByAnEarlierOneIsNotCalled) {
    testsupport::Harness h;
    struct Plain : engine::BackKeyListener {
        void keyBackClicked() override {
            ++calls;
            if (then) then();
        }
        int calls = 0;
        std::function<void()> then;
    };
    Plain first;
    // On the heap, because it has to die in the middle of a delivery, from inside the first
    // listener's callback.
    auto* second = new Plain;
    first.then = [&] {
        delete second;
        // Clearing the pointer lets the test see that the callback ran, and keeps a second press
        // from deleting the object twice, since deleting null does nothing.
        second = nullptr;
    };
    engine::Input::instance().addBackKeyListener(&first);
    engine::Input::instance().addBackKeyListener(second);
    engine::Input::instance().addBackKeyListener(&first);  // once only
    h.back();
    // One call for one press, although the listener was added twice: the repeated registration is
    // ignored.
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second, nullptr);
    h.back();
    EXPECT_EQ(first.calls, 2);
}

TEST(Accelerometer, OneReceiverAtTheSampleInterval) {
    Events ev;
    testsupport::Harness h;
    h.run(engine::Scene::create());
    auto* older = KeyLayer::create("older", &ev);
    auto* newer = KeyLayer::create("newer", &ev);
    older->setAccelerometerEnabled(true);
    newer->setAccelerometerEnabled(true);
    h.scene()->addChild(older);
    h.scene()->addChild(newer);
    engine::Input::instance().setAccelerometerInterval(1.0 / 60);
    // One reading is enough for the whole run: the input object holds it and hands the same values
    // to every sample until they are changed.
    h.tilt(0.5, -0.25, -0.8);
    h.step(10);
    EXPECT_TRUE(older->samples.empty()) << "the newer receiver replaced the older";
    ASSERT_EQ(newer->samples.size(), 10u) << "one sample a frame at 1/60 s";
    EXPECT_DOUBLE_EQ(newer->samples.back().x, 0.5);
    EXPECT_DOUBLE_EQ(newer->samples.back().y, -0.25);
    EXPECT_DOUBLE_EQ(newer->samples.back().z, -0.8);
    EXPECT_GT(newer->samples.back().timestamp, newer->samples.front().timestamp);

    newer->samples.clear();
    engine::Input::instance().setAccelerometerInterval(0.1);
    h.step(30);
    // An interval of 0.1 s is six frames of 1/60 s, so 30 frames give 5 samples.
    EXPECT_EQ(newer->samples.size(), 5u);

    // Leaving the scene (or switching off) stops the samples; nobody inherits them.
    newer->removeFromParent();
    h.step(10);
    EXPECT_EQ(engine::Input::instance().accelerometerListener(), nullptr);
    EXPECT_TRUE(older->samples.empty());
}

TEST(Accelerometer, DestroyedReceiverUnregistersItself) {
    testsupport::Harness h;
    struct Plain : engine::AccelerometerListener {
        void didAccelerate(const engine::Acceleration&) override {}
    };
    {
        Plain p;
        // The listener is not switched off by hand; leaving the scope destroys it, and that alone
        // must clear the registration.
        engine::Input::instance().setAccelerometerListener(&p);
    }
    EXPECT_EQ(engine::Input::instance().accelerometerListener(), nullptr);
    h.step(3);  // no call into the dead receiver
}

// Values from the front ends (script lines, the JNI sensor entry) are held to what a sensor can
// report before anything converts them; a sample holding NaN is dropped whole.
TEST(Accelerometer, HugeValuesAreHeldAndNotANumberDropped) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const double max = engine::Input::kMaxAcceleration;
    struct Case {
        double in[3];
        double out[3];
    } cases[] = {
        {{0.5, -0.25, 1}, {0.5, -0.25, 1}},
        {{0, 0, 1e30}, {0, 0, max}},
        {{-inf, inf, -1e300}, {-max, max, -max}},
        {{1, nan, 1}, {-max, max, -max}},  // dropped: the previous sample stays
        {{nan, nan, nan}, {-max, max, -max}},
    };
    auto& input = engine::Input::instance();
    input.reset();
    // The cases share one input object and their order matters. A dropped sample leaves the
    // previous values in place, so the last two rows expect what the third one stored: -max, max,
    // -max.
    for (const Case& c : cases) {
        input.setAcceleration(c.in[0], c.in[1], c.in[2]);
        EXPECT_EQ(input.acceleration().x, c.out[0]) << c.in[0] << " " << c.in[1] << " " << c.in[2];
        EXPECT_EQ(input.acceleration().y, c.out[1]);
        EXPECT_EQ(input.acceleration().z, c.out[2]);
    }
    // Puts the shared input object back, so that the extreme values do not reach later tests.
    input.reset();
}

}  // namespace
