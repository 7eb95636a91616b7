#pragma once
// A world for the tests of the screens outside play: the built resource tree, a fresh save
// folder, a fake drawing backend, a recording audio engine and bridge, a quiet log. The frame
// size can be chosen to try other screen shapes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataManager.h"
#include "engine/FakeBackend.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "support/Harness.h"
#include "support/TempDir.h"

/// The fake backend told the real pixel size of every picture of the resource tree (read from the
/// PNG headers), so that atlas frames fit their textures; it hands out sizes without pixels.
class PictureSizedBackend : public enginetest::FakeBackend {
  public:
    PictureSizedBackend() {
        namespace fs = std::filesystem;
        for (auto& e : fs::recursive_directory_iterator(PURREL_RESOURCES)) {
            if (e.path().extension() != ".png") continue;
            std::ifstream in(e.path(), std::ios::binary);
            unsigned char head[24] = {};
            if (!in.read(reinterpret_cast<char*>(head), sizeof head)) continue;
            auto be32 = [&](int at) {
                return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
                       int(head[at + 3]);
            };
            sizes_[fs::absolute(e.path()).lexically_normal().string()] = {be32(16), be32(20)};
        }
    }
    bool decodeImage(const std::string& path, engine::Image& out) override {
        auto it = sizes_.find(std::filesystem::absolute(path).lexically_normal().string());
        if (it == sizes_.end()) return FakeBackend::decodeImage(path, out);
        out.width = it->second.first;
        out.height = it->second.second;
        out.rgba.clear();
        return true;
    }

  private:
    std::map<std::string, std::pair<int, int>> sizes_;
};

class ScenesTestEnv : public ::testing::Test {
  protected:
    void SetUp() override { start(640, 1136); }
    void TearDown() override {
        h.reset();
        engine::Platform::instance().setTimeOverride(std::nullopt);
        engine::Log::instance().setEcho(true);
        testsupport::removeTree(saveDir);
    }

    /// (Re)starts the world with a frame of the given size in pixels.
    void start(float frameWidth, float frameHeight) {
        h.reset();
        if (saveDir.empty()) {
            saveDir = testsupport::makeTempDir("purrel-scenes");
            ASSERT_FALSE(saveDir.empty());
        }
        engine::Settings::instance().setSaveDirectory(saveDir);
        engine::Resources::instance().setRoot(PURREL_RESOURCES);
        engine::Log::instance().setEcho(std::getenv("PURREL_TEST_LOG") != nullptr);
        engine::Platform::instance().setTimeOverride(engine::TimeOfDay{3, 40, 0});
        h = std::make_unique<testsupport::Harness>(&backend, frameWidth, frameHeight);
    }

    /// The running scene's root layer as T (nullptr when it is something else).
    template <class T>
    T* root() const {
        engine::Scene* s = h->scene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }

    using Kind = engine::RecordingAudio::Event::Kind;
    std::vector<std::string> audio(Kind kind) const {
        std::vector<std::string> out;
        for (auto& e : h->audio().events())
            if (e.kind == kind) out.push_back(e.path);
        return out;
    }
    int played(const std::string& path) const {
        int n = 0;
        for (auto& p : audio(Kind::PlayEffect)) n += p == path;
        return n;
    }
    /// Java bridge calls of a method so far (any class), with their string arguments.
    std::vector<std::vector<std::string>> calls(const std::string& method) const {
        std::vector<std::vector<std::string>> out;
        for (auto& c : h->bridge().calls()) {
            if (c.method != method) continue;
            std::vector<std::string> args;
            for (auto& a : c.args)
                if (auto* s = std::get_if<std::string>(&a)) args.push_back(*s);
            out.push_back(args);
        }
        return out;
    }
    common::DataManager* data() const { return common::DataManager::sharedManager(); }

    /// The frames of the phone shapes on sale, from the design's own to 21:9, in pixels.
    struct Shape {
        float w, h;
    };
    static constexpr Shape kTallShapes[] = {
        {640, 1136}, {720, 1560}, {1080, 2400}, {1440, 3200}, {1080, 2520}};
    /// Fails unless `wall` is drawn over the whole window (its picture reaches every edge).
    static ::testing::AssertionResult coversWindow(const engine::Node* wall) {
        if (!wall) return ::testing::AssertionFailure() << "no wall";
        const engine::Size s = wall->getContentSize(),
                           win = engine::Director::instance().getWinSize();
        const engine::Vec2 lo = wall->convertToWorldSpace({0, 0});
        const engine::Vec2 hi = wall->convertToWorldSpace({s.width, s.height});
        if (lo.x <= 0 && lo.y <= 0 && hi.x >= win.width && hi.y >= win.height)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the wall spans " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y
               << " of a " << win.width << " x " << win.height << " window";
    }

    std::string saveDir;
    PictureSizedBackend backend;
    std::unique_ptr<testsupport::Harness> h;
};
