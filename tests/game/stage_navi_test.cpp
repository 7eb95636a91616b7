// The navigation bar: the stage number in two digit pictures, the special mark, and where its
// buttons lead.
#include <limits>

#include "BellsCount.h"
#include "StageTestEnv.h"
#include "engine/Label.h"
#include "engine/Menu.h"

namespace {

// Opens stages and checks what their navigation bar shows and where its menu items lead. Menu
// items are found by selector and sprites by node name. Each lookup starts from the current
// stage's bar, so it stays right when a case opens another stage.
class StageNaviBar : public StageTestEnv {
  protected:
    StageNavi* navi() const { return stage->getNaviLayer()->getStageNavi(); }
    engine::MenuItem* item(const std::string& selector) const {
        return dynamic_cast<engine::MenuItem*>(
            testsupport::Harness::find(navi(), [&](engine::Node* n) {
                auto* m = dynamic_cast<engine::MenuItem*>(n);
                return m && m->selectorName() == selector;
            }));
    }
    // The search matches on the name alone, so a node of that name that isn't a sprite gives null,
    // just as a missing one does.
    engine::Sprite* member(const std::string& name) const {
        return dynamic_cast<engine::Sprite*>(testsupport::Harness::find(
            navi(), [&](engine::Node* n) { return n->getName() == name; }));
    }
};

TEST_F(StageNaviBar, DigitsAndSpecialMark) {
    // The digits come from the number without its sign: 5 gives 0 and 5, -3 gives 0 and 3, and the
    // mark alone tells -3 from 3.
    struct Case {
        int stageNo;
        const char *tens, *ones;
        bool special;
    } cases[] = {
        {5, "num/0.png", "num/5.png", false},
        {12, "num/1.png", "num/2.png", false},
        {20, "num/2.png", "num/0.png", false},
        {-3, "num/0.png", "num/3.png", true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(open(c.stageNo));
        EXPECT_EQ(member("tensDigit")->frameName(), c.tens) << c.stageNo;
        EXPECT_EQ(member("onesDigit")->frameName(), c.ones) << c.stageNo;
        EXPECT_EQ(member("spMark")->isVisible(), c.special) << c.stageNo;
        EXPECT_EQ(navi()->isSpecial(), c.special) << c.stageNo;
    }
}

TEST_F(StageNaviBar, BellsCountSitsCentredInItsFieldAndFitsAnyCount) {
    for (int bells : {0, 7, 1234, 99999, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(bells);
        // The count is stored before the stage opens, so the label is checked as first built. The
        // largest int, 2147483647, is the longest text here with ten digits.
        data()->setSuzu(bells);
        ASSERT_TRUE(open(4));
        engine::Label* label = navi()->getPointLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(bells));
        const engine::Rect field = common::BellsCount::naviField();
        const engine::Size s = label->getContentSize();
        // The content size leaves out the node's own scale, so it is multiplied in. Otherwise a
        // label shrunk to fit would be judged by its full size.
        const float w = s.width * label->getScale(), hgt = s.height * label->getScale();
        const engine::Vec2 at = label->getPosition();
        EXPECT_NEAR(at.x, field.midX(), 0.5f);
        EXPECT_NEAR(at.y, field.midY(), 0.5f);
        // Only with the anchor at the middle does the label's position mean its centre, which the
        // two position checks above rely on.
        EXPECT_FLOAT_EQ(label->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(label->getAnchorPoint().y, 0.5f);
        EXPECT_LE(w, field.size.width + 0.01f);
        EXPECT_LE(hgt, field.size.height + 0.01f);
    }
}

TEST_F(StageNaviBar, ButtonsLeadToTheSelectionOfTheStagesListAndToTheTitle) {
    // The tab follows the sign of the stage number: -2 leads to tab 1 and 4 to tab 0.
    struct Case {
        int stageNo;
        const char* selector;
        const char* scene;
        const char* log;
    } cases[] = {
        {-2, "onSelect", "StageChoise", "stage selection, tab 1"},
        {4, "onSelect", "StageChoise", "stage selection, tab 0"},
        {4, "onHome", "TopScene", "SceneLinks: title"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(open(c.stageNo));
        h->markLog();
        h->tapNode(item(c.selector));
        h->step();
        EXPECT_TRUE(h->logContains(c.log)) << c.selector << " in " << c.stageNo;
        ASSERT_FALSE(h->scene()->getChildren().empty());
        EXPECT_EQ(h->scene()->getChildren().front()->className(), c.scene) << c.selector;
    }
    // The recommendation wall opens over the stage, which stays.
    ASSERT_TRUE(open(4));
    h->tapNode(item("onOsusume"));
    h->step();
    EXPECT_EQ(h->scene()->getChildren().front()->className(), "Stage");
    bool wall = false;
    // Results are gathered with |= so that a later call of another kind can't undo a match.
    for (auto& call : h->bridge().calls()) wall |= call.method == "showWall";
    EXPECT_TRUE(wall);
}

}  // namespace
