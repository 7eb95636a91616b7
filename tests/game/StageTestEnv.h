#pragma once
// A world for the stage tests: the built resource tree, a fresh save folder, a fake drawing
// backend (any existing picture decodes), a recording audio engine and bridge, a quiet log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "DataManager.h"
#include "HintView.h"
#include "RoomA.h"
#include "RoomB.h"
#include "RoomH.h"
#include "Stage.h"
#include "StageComm.h"
#include "StageNavi.h"
#include "StageNaviLayer.h"
#include "StageUi.h"
#include "engine/FakeBackend.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "support/Harness.h"
#include "support/TempDir.h"

/// The fake backend, told the real pixel size of every picture of the resource tree, so that atlas
/// frames fit their textures. It hands out sizes without pixels: nothing here reads them.
class SizedFakeBackend : public enginetest::FakeBackend {
  public:
    void declare(const std::string& path, int w, int h) { sizes_[path] = {w, h}; }
    bool decodeImage(const std::string& path, engine::Image& out) override {
        auto it = sizes_.find(path);
        if (it == sizes_.end()) return FakeBackend::decodeImage(path, out);
        out.width = it->second.first;
        out.height = it->second.second;
        out.rgba.clear();
        return true;
    }

  private:
    std::map<std::string, std::pair<int, int>> sizes_;
};

class StageTestEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        saveDir = testsupport::makeTempDir("purrel-stage");
        ASSERT_FALSE(saveDir.empty());
        engine::Settings::instance().setSaveDirectory(saveDir);
        engine::Resources::instance().setRoot(PURREL_RESOURCES);
        engine::Log::instance().setEcho(std::getenv("PURREL_TEST_LOG") != nullptr);
        engine::Platform::instance().setTimeOverride(engine::TimeOfDay{3, 40, 0});
        declarePictures();
        h = std::make_unique<testsupport::Harness>(&backend);
    }
    /// Every picture of the resource tree at its real pixel size, read from the PNG header.
    void declarePictures() {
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
            std::string rel = fs::relative(e.path(), PURREL_RESOURCES).string();
            backend.declare(engine::Resources::instance().fullPath(rel), be32(16), be32(20));
        }
    }
    void TearDown() override {
        h.reset();
        engine::Platform::instance().setTimeOverride(std::nullopt);
        engine::Log::instance().setEcho(true);
        testsupport::removeTree(saveDir);
    }

    /// Opens a stage scene and returns its layer (fails the test when it cannot be built).
    Stage* open(int stageNo) {
        engine::Scene* s = h->run(Stage::scene(stageNo));
        EXPECT_NE(s, nullptr);
        if (!s || s->getChildren().empty()) return nullptr;
        stage = dynamic_cast<Stage*>(s->getChildren().front());
        EXPECT_NE(stage, nullptr);
        return stage;
    }
    StageUi* ui() const { return stage->getStageUi(); }
    StageComm* comm() const { return stage->getStageComm(); }
    HintView* hintView() const {
        return dynamic_cast<HintView*>(comm()->getRoomA()->getHintContainer()->getChildByTag(11));
    }
    /// Effects played so far, in order.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& e : h->audio().events())
            if (e.kind == engine::RecordingAudio::Event::PlayEffect) out.push_back(e.path);
        return out;
    }
    int played(const std::string& path) const {
        int n = 0;
        for (auto& e : effects()) n += e == path;
        return n;
    }
    common::DataManager* data() const { return common::DataManager::sharedManager(); }

    std::string saveDir;
    SizedFakeBackend backend;
    std::unique_ptr<testsupport::Harness> h;
    Stage* stage = nullptr;
};
