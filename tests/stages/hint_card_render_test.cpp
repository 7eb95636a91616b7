// The hint card drawn for real (the software renderer, the game's own pictures and font): the
// texts of both hints stand on the card's ruled lines, each line of text on a rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "DataManager.h"
#include "HintView.h"
#include "RoomA.h"
#include "Stage.h"
#include "StageComm.h"
#include "engine/Caches.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "headless/HeadlessGraphics.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

class HintCardRender : public ::testing::Test {
  protected:
    void SetUp() override {
        saveDir = testsupport::makeTempDir("purrel-hint-card");
        ASSERT_FALSE(saveDir.empty());
        engine::Settings::instance().setSaveDirectory(saveDir);
        engine::Resources::instance().setRoot(PURREL_RESOURCES);
        engine::Log::instance().setEcho(std::getenv("PURREL_TEST_LOG") != nullptr);
        engine::Platform::instance().setTimeOverride(engine::TimeOfDay{3, 40, 0});
        h = std::make_unique<testsupport::Harness>(&graphics);
    }
    void TearDown() override {
        h.reset();
        engine::TextureCache::instance().removeAll();
        engine::SpriteFrameCache::instance().removeAll();
        engine::Platform::instance().setTimeOverride(std::nullopt);
        engine::Log::instance().setEcho(true);
        testsupport::removeTree(saveDir);
    }
    /// Luma of every pixel of the frame just drawn, row by row from the top.
    std::vector<std::vector<int>> frameLuma() {
        h->step();
        engine::Image img;
        EXPECT_TRUE(graphics.readFrame(img));
        std::vector<std::vector<int>> rows(size_t(img.height), std::vector<int>(size_t(img.width)));
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
                rows[size_t(y)][size_t(x)] = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
            }
        return rows;
    }

    backends::HeadlessGraphics graphics{640, 1136};
    std::unique_ptr<testsupport::Harness> h;
    std::string saveDir;
};

TEST_F(HintCardRender, EveryLineOfBothHintsStandsOnARule) {
    common::DataManager::sharedManager()->addSuzu(2);
    engine::Scene* scene = h->run(Stage::scene(1));
    ASSERT_TRUE(scene && !scene->getChildren().empty());
    auto* stage = dynamic_cast<Stage*>(scene->getChildren().front());
    ASSERT_TRUE(stage);
    RoomA* roomA = stage->getStageComm()->getRoomA();
    roomA->onHintBtn(nullptr);
    auto* view = dynamic_cast<HintView*>(roomA->getHintContainer()->getChildByTag(11));
    ASSERT_TRUE(view);
    engine::RefPtr<engine::Node> yes(engine::Node::create());
    yes->setTag(1);
    view->onAlert(yes.get());
    view->onExtremeAlert(yes.get());
    ASSERT_TRUE(view->getNormalHintArea()->isDrawn() && view->getExtremeHintArea()->isDrawn());

    // The text column of the card, in pixels (one a point on this frame).
    const int left = 64, right = 564, top = 180, bottom = 960;

    // The rules alone: the card with its texts put away.
    view->getNormalHintArea()->setVisible(false);
    view->getExtremeHintArea()->setVisible(false);
    std::vector<std::vector<int>> bare = frameLuma();
    std::vector<int> rules;
    for (int y = top; y < bottom; ++y) {
        int ruled = 0;
        for (int x = left; x < right; ++x) ruled += bare[size_t(y)][size_t(x)] < 238;
        if (ruled > (right - left) / 2) rules.push_back(y);
    }
    ASSERT_GE(rules.size(), 12u) << "no rules found on the card";

    // The texts: each band of rows with ink is a line of text; its foot (the baseline) is the
    // last row that still holds a good share of the band's ink (descenders hold little).
    view->getNormalHintArea()->setVisible(true);
    view->getExtremeHintArea()->setVisible(true);
    std::vector<std::vector<int>> shown = frameLuma();
    std::vector<int> ink;
    for (int y = 0; y < bottom; ++y) {
        int n = 0;
        if (y >= top)
            for (int x = left; x < right; ++x) n += shown[size_t(y)][size_t(x)] < 110;
        ink.push_back(n);
    }
    int lines = 0;
    for (int y = top; y < bottom;) {
        if (!ink[size_t(y)]) {
            ++y;
            continue;
        }
        int end = y, most = 0;
        while (end < bottom && ink[size_t(end)]) most = std::max(most, ink[size_t(end++)]);
        int foot = y;
        for (int r = y; r < end; ++r)
            if (ink[size_t(r)] * 10 >= most * 4) foot = r;
        ++lines;
        bool onRule = std::any_of(rules.begin(), rules.end(),
                                  [&](int r) { return r >= foot - 1 && r <= foot + 3; });
        EXPECT_TRUE(onRule) << "the line of text in rows " << y << ".." << end - 1
                            << " stands at row " << foot << ", off the rules";
        y = end;
    }
    // Both headings and both texts (stage 1's hints take 2 and 5 lines).
    EXPECT_GE(lines, 9);
}

}  // namespace
