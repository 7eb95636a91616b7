// A bounded random-tap run of every stage, with the resources intact and with a copy of them
// damaged: taps on whatever is drawn and anywhere, drags, the back key, wild tilts and idle
// frames. It must end without a crash, a hang or (in the sanitizer build) a sanitizer report,
// with the stored numbers in range. Seeded, so a failure repeats.
#include <climits>
#include <random>
#include <set>

#include "StageTestEnv.h"
#include "engine/Caches.h"

namespace {

namespace fs = std::filesystem;

constexpr int kStages[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                           14, 15, 16, 17, 18, 19, 20, -1, -2, -3, -4, -5};

class Monkey : public StageTestEnv {
  protected:
    void TearDown() override {
        engine::Resources::instance().setRoot(PURREL_RESOURCES);
        StageTestEnv::TearDown();
        testsupport::removeTree(damaged);
    }

    // Every node below `root` that is drawn (the places a player could see to tap).
    static void drawnNodes(engine::Node* root, std::vector<engine::Node*>& out) {
        if (!root || !root->isVisible()) return;
        out.push_back(root);
        for (engine::Node* c : root->getChildren()) drawnNodes(c, out);
    }

    void play(int stageNo, int events, std::mt19937& rng) {
        SCOPED_TRACE("stage " + std::to_string(stageNo));
        ASSERT_TRUE(open(stageNo));
        auto anywhere = [&] {
            return engine::Vec2(float(rng() % 700) - 30, float(rng() % 1200) - 30);
        };
        const double tilts[] = {0, 0.2, -0.5, 1, -1, 3, -40, 1e30, -1e30};
        for (int e = 0; e < events; ++e) {
            const unsigned kind = rng() % 100;
            if (kind < 55) {
                std::vector<engine::Node*> nodes;
                drawnNodes(h->scene(), nodes);
                if (!nodes.empty()) h->tapNode(nodes[rng() % nodes.size()]);
            } else if (kind < 70) {
                h->tap(anywhere());
            } else if (kind < 80) {
                h->drag(anywhere(), anywhere(), 1 + int(rng() % 8));
            } else if (kind < 83) {
                h->back();
            } else if (kind < 93) {
                h->tilt(tilts[rng() % std::size(tilts)], tilts[rng() % std::size(tilts)],
                        tilts[rng() % std::size(tilts)]);
                h->step(1 + int(rng() % 20));
            } else {
                h->step(1 + int(rng() % 90));
            }
            engine::AutoreleasePool::instance().drain();
            if (h->scene() && !h->scene()->getChildren().empty())
                scenesSeen.insert(h->scene()->getChildren().front()->className());
        }
        h->tilt(0, 0, -1);
        // Whatever scene it ended on, the stored numbers are sound.
        ASSERT_GE(data()->getSuzuCount(), 0);
        ASSERT_LE(data()->getNormalClearStageNo(), 20);
        ASSERT_LE(data()->getSpecialStatus(), 1);
        backend.draws.clear();
        backend.texts.clear();
        backend.decoded.clear();
    }

    // A copy of the resource tree with a seeded third of its layouts, atlases and the hint list
    // damaged in one of four ways: cut short, bytes overwritten, replaced by junk, removed.
    void damageCopy(std::mt19937& rng) {
        damaged = testsupport::makeTempDir("purrel-damaged");
        ASSERT_FALSE(damaged.empty());
        fs::copy(PURREL_RESOURCES, damaged, fs::copy_options::recursive);
        int hit = 0;
        for (auto& e : fs::recursive_directory_iterator(damaged)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".ccbi" && ext != ".plist") || rng() % 3 != 0)
                continue;
            ++hit;
            std::string bytes;
            {
                std::ifstream in(e.path(), std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            switch (rng() % 4) {
                case 0:
                    bytes.resize(bytes.size() * (rng() % 90) / 100);
                    break;
                case 1:
                    for (int i = 0; i < 20 && !bytes.empty(); ++i)
                        bytes[rng() % bytes.size()] = char(rng());
                    break;
                case 2:
                    bytes = "<plist><dict><key>x</key><array><array><array>\0junk";
                    break;
                case 3:
                    fs::remove(e.path());
                    continue;
            }
            std::ofstream(e.path(), std::ios::binary | std::ios::trunc) << bytes;
        }
        ASSERT_GT(hit, 20) << "too little damaged to prove anything";
        engine::Resources::instance().setRoot(damaged);
    }

    std::string damaged;
    std::set<std::string> scenesSeen;  // root layers the run went through
};

TEST_F(Monkey, EveryStageTakesRandomPlay) {
    std::mt19937 rng(1225);
    data()->setSuzu(3);
    for (int stageNo : kStages) play(stageNo, 120, rng);
    // The taps went places: out of the stages into the screens around them.
    EXPECT_GE(scenesSeen.size(), 3u) << ::testing::PrintToString(scenesSeen);
}

TEST_F(Monkey, EveryStageTakesRandomPlayOnDamagedResources) {
    std::mt19937 rng(2512);
    damageCopy(rng);
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    data()->setSuzu(INT_MAX);
    int played = 0;
    for (int stageNo : kStages) {
        h->run(engine::Scene::create());  // a stage that cannot be built leaves no scene of its own
        engine::Scene* s = h->run(Stage::scene(stageNo));
        if (!s || s->getChildren().empty() || !dynamic_cast<Stage*>(s->getChildren().front()))
            continue;
        play(stageNo, 60, rng);
        ++played;
    }
    EXPECT_GT(played, 5) << "hardly a stage could be built: the damage is too much to test play";
}

}  // namespace
