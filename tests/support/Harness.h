#pragma once
// A small driver for tests that play with the engine as the front end would.
//
//   testsupport::Harness h;            // fresh Director, recording audio and bridge
//   h.run(MyScene::create());          // entered after one frame
//   h.tap({320, 568});                 // down, a frame, up, a frame
//   h.stepSeconds(0.8);                // 48 frames at 60 per second
//   EXPECT_TRUE(h.logContains("Zoom"));
//
// Every touch location is in design points (640 wide, origin bottom left). Frames are fixed
// steps of the animation interval (1/60 s). The harness may be given a backend (a FakeBackend
// or an offscreen one) so that frames are drawn; without one frames advance time only.
// Header-only: include it from any suite.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/JavaBridge.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Touch.h"

namespace testsupport {

class Harness {
  public:
    explicit Harness(engine::GraphicsBackend* backend = nullptr, float frameWidth = 640,
                     float frameHeight = 1136) {
        auto& d = engine::Director::instance();
        d.reset();
        d.setBackend(backend);
        d.setFrameSize(frameWidth, frameHeight);
        d.setDesignResolution(640, 1136, engine::ResolutionPolicy::FixedWidth);
        d.setAnimationInterval(1.0 / 60);
        engine::AudioEngine::setInstance(&audio_);
        engine::JavaBridge::setInstance(&bridge_);
        logStart_ = engine::Log::instance().total();
    }
    ~Harness() {
        auto& d = engine::Director::instance();
        d.reset();
        d.setBackend(nullptr);
        engine::AudioEngine::setInstance(nullptr);
        engine::JavaBridge::setInstance(nullptr);
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Director& director() { return engine::Director::instance(); }
    engine::RecordingAudio& audio() { return audio_; }
    engine::RegistryBridge& bridge() { return bridge_; }

    // ---- scenes and frames
    /// Makes `scene` the running scene (replacing any) and runs one frame so it has entered.
    engine::Scene* run(engine::Scene* scene) {
        if (!scene) return nullptr;
        if (director().getRunningScene())
            director().replaceScene(scene);
        else
            director().runWithScene(scene);
        step();
        return director().getRunningScene();
    }
    /// A scene holding `layer`, run as above; gives the layer back.
    template <class L>
    L* runLayer(L* layer) {
        if (!layer) return nullptr;
        engine::Scene* s = engine::Scene::create();
        s->addChild(layer);
        run(s);
        return layer;
    }
    engine::Scene* scene() const { return engine::Director::instance().getRunningScene(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Director::instance().mainLoop();
    }
    /// Runs as many frames as `seconds` takes at the animation interval (rounded).
    void stepSeconds(double seconds) {
        step(int(std::lround(seconds / engine::Director::instance().getAnimationInterval())));
    }

    // ---- touches (design points)
    void down(engine::Vec2 p, int id = 0) { engine::TouchDispatcher::instance().touchBegan(id, p); }
    void move(engine::Vec2 p, int id = 0) { engine::TouchDispatcher::instance().touchMoved(id, p); }
    void up(engine::Vec2 p, int id = 0) { engine::TouchDispatcher::instance().touchEnded(id, p); }
    void cancel(engine::Vec2 p, int id = 0) {
        engine::TouchDispatcher::instance().touchCancelled(id, p);
    }
    /// Down, one frame, up, one frame.
    void tap(engine::Vec2 p) {
        down(p);
        step();
        up(p);
        step();
    }
    /// Down at `from`, `moves` evenly spaced moves ending at `to` (a frame after each), up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 10) {
        down(from);
        step();
        for (int i = 1; i <= moves; ++i) {
            float f = float(i) / float(moves);
            move(from + (to - from) * f);
            step();
        }
        up(to);
        step();
    }

    /// The world position of a node's centre (where a finger would tap it).
    static engine::Vec2 centerOf(const engine::Node* n) {
        engine::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    void tapNode(const engine::Node* n) { tap(centerOf(n)); }

    // ---- finding nodes
    /// First node below `root` (depth first, drawing order, root included) that matches.
    template <class Pred>
    static engine::Node* find(engine::Node* root, Pred pred) {
        if (!root) return nullptr;
        if (pred(root)) return root;
        for (engine::Node* c : root->getChildren())
            if (engine::Node* hit = find(c, pred)) return hit;
        return nullptr;
    }
    engine::Node* findTag(int tag) const {
        return find(scene(), [tag](engine::Node* n) { return n->getTag() == tag; });
    }
    engine::Node* findName(const std::string& name) const {
        return find(scene(), [&](engine::Node* n) { return n->getName() == name; });
    }

    // ---- keys and tilt
    /// The back key, then one frame.
    void back() {
        engine::Input::instance().backKeyPressed();
        step();
    }
    /// Latest accelerometer values; delivered from the next frames at the sample interval.
    void tilt(double x, double y, double z = -1) {
        engine::Input::instance().setAcceleration(x, y, z);
    }

    // ---- log
    /// Lines written since the harness was made.
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        auto& log = engine::Log::instance();
        for (long i = logStart_; i < log.total(); ++i) out.push_back(log.line(i));
        return out;
    }
    bool logContains(std::string_view needle) const {
        for (auto& l : logLines())
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    /// Forgets the lines so far (the next logLines() starts here).
    void markLog() { logStart_ = engine::Log::instance().total(); }

  private:
    engine::RecordingAudio audio_;
    engine::RegistryBridge bridge_;
    long logStart_ = 0;
};

}  // namespace testsupport
