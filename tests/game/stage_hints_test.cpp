// The hint view: spending bells for the two hints, refusing without bells, and the keys of
// special stages.
#include "StageTestEnv.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Plist.h"

namespace {

// Plays the hint view as a player would: it opens a stage, taps room A's hint button and then taps
// the answers of the two offers. Each test sets bells or hint status before opening, because the
// view lays itself out from the saved data. The results are read from the view's visible parts,
// the saved data, the played sounds and the recorded analytics calls. Hint status 0 means nothing
// bought, 1 the normal hint, and 2 both hints.
class StageHints : public StageTestEnv {
  protected:
    /// The hint view opened with room A's hint button.
    HintView* openHints(int stageNo) {
        if (!open(stageNo)) return nullptr;
        auto* btn = testsupport::Harness::find(comm()->getRoomA(), [](engine::Node* n) {
            auto* b = dynamic_cast<engine::ControlButton*>(n);
            return b && b->selectorName() == "onHintBtn";
        });
        // ASSERT_NE returns without a value and cannot be used in a helper that returns a pointer.
        // The failure is recorded here, and the null return below lets the calling test stop.
        EXPECT_NE(btn, nullptr);
        if (!btn) return nullptr;
        h->tapNode(btn);
        return hintView();
    }
    /// The offer's answer item with the tag (1 = spend a bell).
    engine::MenuItem* answer(const std::string& selector, int tag) {
        // Returns null when no such item is on screen, so callers that are not sure of the offer
        // assert on it before tapping.
        return dynamic_cast<engine::MenuItem*>(
            testsupport::Harness::find(hintView(), [&](engine::Node* n) {
                auto* m = dynamic_cast<engine::MenuItem*>(n);
                // isDrawn() leaves out items that exist in the tree but are hidden, such as those
                // of an offer already bought.
                return m && m->selectorName() == selector && m->getTag() == tag && m->isDrawn();
            }));
    }
    std::string text(engine::Layer* area) {
        // Looks at direct children only and takes the first label; an area without one gives an
        // empty string.
        for (engine::Node* n : area->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(n)) return l->getString();
        return "";
    }
    int navLabel() {
        // std::stoi throws if the label does not start with a number, which fails the test.
        return std::stoi(stage->getNaviLayer()->getStageNavi()->getPointLabel()->getString());
    }
};

TEST_F(StageHints, WithNoBellsNothingIsBoughtAndTheViewStaysOpen) {
    HintView* v = openHints(4);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(answer("onAlert", 1), nullptr);
    h->tapNode(answer("onAlert", 1));
    // The sound belongs to the tap, not to the purchase: it plays although the offer is refused.
    EXPECT_EQ(played("sounds/hintSe.mp3"), 1);
    EXPECT_EQ(data()->getHintStatus(4), 0);
    EXPECT_EQ(data()->getSuzuCount(), 0);
    EXPECT_TRUE(v->getNormalHint()->isVisible());
    EXPECT_FALSE(v->getNormalHintArea()->isVisible());
    EXPECT_TRUE(v->isDrawn());
    // A refusal writes nothing. A stored 0 would read the same through getHintStatus, so only the
    // missing key shows this.
    EXPECT_FALSE(engine::Settings::instance().has("ud_stage_hint_4"));
}

TEST_F(StageHints, OneBellBuysTheNormalHintAndTheExtremeOfferThenRefuses) {
    data()->setSuzu(1);
    HintView* v = openHints(1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(navLabel(), 1);
    h->tapNode(answer("onAlert", 1));
    EXPECT_EQ(data()->getSuzuCount(), 0);
    EXPECT_EQ(data()->getHintStatus(1), 1);
    // The bell shown in the navigation bar follows the purchase at once, from 1 to 0, without
    // reopening the stage.
    EXPECT_EQ(navLabel(), 0);
    EXPECT_TRUE(v->getNormalHintArea()->isVisible());
    EXPECT_FALSE(v->getNormalHint()->isVisible());
    EXPECT_TRUE(v->getExtremeHint()->isVisible());
    EXPECT_NE(text(v->getNormalHintArea()).find("The cat-door key is in room B"),
              std::string::npos);

    ASSERT_NE(answer("onExtremeAlert", 1), nullptr);
    // The only bell went on the normal hint, so this second purchase is refused: the status stays
    // 1 and the extreme offer remains visible.
    h->tapNode(answer("onExtremeAlert", 1));
    EXPECT_EQ(data()->getHintStatus(1), 1);
    EXPECT_EQ(data()->getSuzuCount(), 0);
    EXPECT_FALSE(v->getExtremeHintArea()->isVisible());
    EXPECT_TRUE(v->getExtremeHint()->isVisible());
    EXPECT_EQ(played("sounds/hintSe.mp3"), 2);
}

TEST_F(StageHints, NotNowClosesTheViewLikeAnyCloseUp) {
    HintView* v = openHints(1);
    ASSERT_NE(v, nullptr);
    // Tag 0 is the refusing answer of the same offer; it shares its selector with tag 1, so the
    // tag alone tells them apart.
    h->tapNode(answer("onAlert", 0));
    EXPECT_TRUE(h->logContains("ノーマルヒント みない。"));
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 1);
    EXPECT_FALSE(v->isDrawn());
    EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_TRUE(comm()->getCatFigure()->isVisible());
}

TEST_F(StageHints, SpecialStageUsesItsNegativeKeyAndTheSpecialAnalyticsName) {
    data()->setSuzu(3);
    HintView* v = openHints(-2);
    ASSERT_NE(v, nullptr);
    // The list has an entry under "-2", so the view shows it rather than the missing-entry notice.
    EXPECT_FALSE(h->logContains("no entry for stage"));
    // The expected text comes from the list itself, so rewording the hint does not break the test.
    // The empty check below matters because find() matches an empty string anywhere.
    std::optional<engine::PlistValue> list = engine::PlistValue::load("hint.plist");
    ASSERT_TRUE(list.has_value());
    const std::string normal = (*list)["-2"]["normal-hint"].asString();
    ASSERT_FALSE(normal.empty());
    EXPECT_NE(text(v->getNormalHintArea()).find(normal), std::string::npos);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the text
    // starts with this heading. Both areas already hold their text here, before anything is
    // bought.
    EXPECT_EQ(text(v->getNormalHintArea()).rfind("■提示\n", 0), 0u);
    EXPECT_EQ(text(v->getExtremeHintArea()).rfind("■终极提示\n", 0), 0u);

    h->tapNode(answer("onAlert", 1));
    EXPECT_EQ(engine::Settings::instance().getInteger("ud_stage_hint_-2"), 1);
    EXPECT_EQ(data()->getSuzuCount(), 2);
    // Without this flag the loop would pass even if no event had been sent.
    bool sent = false;
    for (auto& c : h->bridge().calls())
        if (c.method == "trackEvent") {
            // The size is checked before the arguments are indexed. The stage name carries 2
            // without its sign, unlike the settings key, which ends in -2.
            ASSERT_EQ(c.args.size(), 3u);
            EXPECT_EQ(std::get<std::string>(c.args[0]), "Hint");
            EXPECT_EQ(std::get<std::string>(c.args[1]), "SP_STAGE_2");
            EXPECT_EQ(std::get<std::string>(c.args[2]), "USE_NORMAL_HINT");
            sent = true;
        }
    EXPECT_TRUE(sent);
}

TEST_F(StageHints, BothBoughtShowsBothTextsAndNoOffer) {
    // Status 2 has to be stored before the view opens, since no purchase follows that would switch
    // the areas.
    data()->setHintStatus(7, 2);
    data()->setSuzu(5);
    HintView* v = openHints(7);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->getNormalHintArea()->isVisible());
    EXPECT_TRUE(v->getExtremeHintArea()->isVisible());
    EXPECT_FALSE(v->getNormalHint()->isVisible());
    EXPECT_FALSE(v->getExtremeHint()->isVisible());
    // Reading hints that are already bought costs nothing, so all 5 bells remain.
    EXPECT_EQ(data()->getSuzuCount(), 5);
}

}  // namespace
