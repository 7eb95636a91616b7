#pragma once
// Common set-up for the drawing tests: the Director drawing into a FakeBackend, an empty
// resource root in a temporary folder, empty caches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "FakeBackend.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Touch.h"

namespace enginetest {

class DrawingTest : public ::testing::Test {
  protected:
    FakeBackend fake;
    std::filesystem::path root;

    void SetUp() override {
        engine::Log::instance().setEcho(false);
        auto& d = engine::Director::instance();
        d.reset();
        d.setBackend(&fake);
        useFrame(640, 1136);
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAll();
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("purrel-draw-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previousRoot_ = engine::Resources::instance().root();
        engine::Resources::instance().setRoot(root.string());
    }

    void TearDown() override {
        auto& d = engine::Director::instance();
        d.reset();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAll();
        engine::AutoreleasePool::instance().drain();
        d.setBackend(nullptr);
        engine::Resources::instance().setRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    /// Frame of w x h pixels (the design width stays 640 points).
    void useFrame(int w, int h) {
        fake.setFrameSize(w, h);
        auto& d = engine::Director::instance();
        d.setFrameSize(float(w), float(h));
        d.setDesignResolution(640, 1136, engine::ResolutionPolicy::FixedWidth);
    }

    void writeFile(const std::string& relative, const std::string& content) {
        auto p = root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    /// A texture of w x h pixels (autoreleased) at the given pixels per point.
    engine::Texture* makeTexture(int w, int h, float ppp = 2) {
        engine::Image img;
        img.width = w;
        img.height = h;
        img.rgba.assign(size_t(w) * size_t(h) * 4, 255);
        engine::Texture* t = engine::Texture::create(fake.createTexture(img), w, h);
        t->setPixelsPerPoint(ppp);
        return t;
    }

    /// A running scene to put nodes in.
    engine::Scene* runScene() {
        engine::Scene* s = engine::Scene::create();
        engine::Director::instance().runWithScene(s);
        return s;
    }

    /// Draws the running scene once, with fresh records.
    void drawFrame() {
        fake.clearRecords();
        engine::Director::instance().drawScene();
    }

    void tap(engine::Vec2 p) {
        auto& t = engine::TouchDispatcher::instance();
        t.touchBegan(1, p);
        t.touchEnded(1, p);
    }

  private:
    std::string previousRoot_;
};

}  // namespace enginetest
