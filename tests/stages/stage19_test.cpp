// Stage 19: dragging the fuse in fixed steps, lighting it with the match, the bomb going off
// with the white flash, and the shutter that opens the way out only when let go at the top.
#include <string>
#include <vector>

#include "GameSetting.h"
#include "Sounds.h"
#include "Trick/Trick19.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "game/StageTestEnv.h"

namespace {

/// Records what the stage's room-A layer reports, for the tests that count calls.
struct RecordingTrickDelegate : TrickDelegate {
    std::vector<std::string> calls;
    void TrickCatActionSelector() override { calls.push_back("cat"); }
    void TrickClearControlSelector() override { calls.push_back("clear"); }
    void TrickNotClearControlSelector() override { calls.push_back("notClear"); }
    void TrickStage19WhiteOutAnimeSelector() override { calls.push_back("whiteOut"); }
};

engine::Node* bySelector(engine::Node* root, const std::string& selector) {
    return testsupport::Harness::find(root, [&](engine::Node* n) {
        auto* b = dynamic_cast<engine::ControlButton*>(n);
        return b && b->selectorName() == selector;
    });
}

class Stage19 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(reopen());
    }
    bool reopen() {
        if (!open(19)) return false;
        a = dynamic_cast<Trick19A*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<Trick19A*>(n) != nullptr; }));
        b = dynamic_cast<Trick19B*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<Trick19B*>(n) != nullptr; }));
        return a && b && a->getRope() && a->getShutter() && a->getUpButton() &&
               a->getDownButton() && b->getItemMatch();
    }
    float ropeY() const { return a->getRope()->getPositionY(); }
    float shutterY() const { return a->getShutter()->getPositionY(); }
    engine::Node* tip() const { return bySelector(a, "onRopeIgnition"); }
    /// One move event on the rope's column at height y, then a frame.
    void moveAt(float y) {
        h->move({a->getRope()->getPositionX(), y});
        h->step();
    }
    /// One move event well beside the rope at height y: it moves nothing but becomes the last
    /// touch point.
    void settleAt(float y) {
        h->move({100, y});
        h->step();
    }
    /// Picks up the match in room B and selects it in the item bar, back in room A.
    void takeAndSelectMatch() {
        h->tapNode(ui()->getChangeRoomButton());
        h->tapNode(bySelector(b, "onItem"));
        h->tapNode(ui()->getChangeRoomButton());
        h->tapNode(ui()->getItemSlot(1));
        ASSERT_EQ(comm()->getSelectedItemNo(), GameSetting::ITEM_MATCH);
    }
    /// Pulls the rope down to `y` with one long drag of qualifying moves.
    void pullRopeTo(float y) {
        float x = a->getRope()->getPositionX();
        float at = ropeY();
        h->down({x, at});
        h->step();
        settleAt(at);
        while (ropeY() > y && ropeY() > a->getRopeLowest()) {
            at -= 10;
            moveAt(at);
        }
        h->up({x, at});
        h->step();
    }
    /// Match, rope down, light it and wait for the bang.
    void blowUp() {
        takeAndSelectMatch();
        pullRopeTo(600);
        h->tapNode(tip());
        ASSERT_TRUE(a->isIgnited());
        h->stepSeconds(a->getAnimationManager()->duration(Trick19A::kExplosionTimeline) + 0.05);
        ASSERT_TRUE(a->isExploded());
    }
    /// Holds a shutter button for `frames` frames (counting the one the finger comes down in).
    void hold(engine::Node* button, int frames) {
        engine::Vec2 p = testsupport::Harness::centerOf(button);
        h->down(p);
        h->step(frames);
        h->up(p);
        h->step();
    }

    RecordingTrickDelegate rec;  // outlives the scene: the harness goes in TearDown
    Trick19A* a = nullptr;
    Trick19B* b = nullptr;
};

TEST_F(Stage19, TheRopeMovesTenPointsPerMoveOutsideTheDeadZoneWhateverTheFingerSpeed) {
    struct Case {
        float dy;    // finger travel since the last move event
        float step;  // rope travel
    };
    const Case cases[] = {
        {-5, 0},     {5, 0},  {-4.5f, 0}, {-5.5f, -10}, {-80, -10},
        {-150, -10}, {6, 10}, {-300, 0},  // the finger has left the rope (157 points either side of
                                          // its centre)
    };
    // Start 100 below the top, so that a step up is not clamped.
    pullRopeTo(a->getRopeTop() - 100);
    for (const Case& c : cases) {
        float y0 = ropeY();
        float from = y0;  // the finger on the rope's centre
        float x = a->getRope()->getPositionX();
        h->down({x, from});
        h->step();
        settleAt(from);
        ASSERT_FLOAT_EQ(ropeY(), y0);
        moveAt(from + c.dy);
        EXPECT_FLOAT_EQ(ropeY(), y0 + c.step) << "finger moved " << c.dy;
        EXPECT_FLOAT_EQ(a->getLastTouchPoint().y, from + c.dy);
        h->up({x, from + c.dy});
        h->step();
    }
    // A move beside the rope moves nothing, but still becomes the last point.
    float y0 = ropeY();
    h->down({100, 300});
    h->step();
    settleAt(y0);
    settleAt(y0 - 50);
    EXPECT_FLOAT_EQ(ropeY(), y0);
    EXPECT_FLOAT_EQ(a->getLastTouchPoint().x, 100);
    EXPECT_FLOAT_EQ(a->getLastTouchPoint().y, y0 - 50);
    h->up({100, y0 - 50});
    h->step();
}

TEST_F(Stage19, TheFirstMoveOfADragIsMeasuredFromWhereTheLastDragEnded) {
    pullRopeTo(a->getRopeTop() - 200);
    float x = a->getRope()->getPositionX();
    float lastY = a->getLastTouchPoint().y;
    float y0 = ropeY();
    // A new drag starting 100 above where the last ended: its first move counts as upwards even
    // though the finger goes down.
    h->down({x, lastY + 100});
    h->step();
    moveAt(lastY + 90);
    EXPECT_FLOAT_EQ(ropeY(), y0 + 10);
    h->up({x, lastY + 90});
    h->step();
    // Lifting and putting the finger down again does not reset the point either.
    h->down({x, lastY + 90});
    h->step();
    moveAt(lastY + 88);
    EXPECT_FLOAT_EQ(ropeY(), y0 + 10);
    h->up({x, lastY + 88});
    h->step();
}

TEST_F(Stage19, TheRopeStaysBetweenItsTopAndTheLowestPointAndTheSlideSoundPlaysOncePerDrag) {
    EXPECT_FLOAT_EQ(a->getContentSize().height, 1136);
    EXPECT_FLOAT_EQ(a->getRopeTop(), 979);
    EXPECT_FLOAT_EQ(ropeY(), 979);
    EXPECT_FLOAT_EQ(a->getRopeLowest(), 506);
    EXPECT_TRUE(h->logContains("ロープのY座標だよ979.000000"));

    float x = a->getRope()->getPositionX();
    // Upwards at the top: clamped, silent.
    h->down({x, 979});
    h->step();
    moveAt(979);
    moveAt(990);
    EXPECT_FLOAT_EQ(ropeY(), 979);
    EXPECT_EQ(played(Trick19A::kSlideSound), 0);
    // Downwards: the first unclamped move plays the sound, later ones in the same drag do not.
    for (int i = 1; i <= 3; ++i) moveAt(990 - 10.0f * float(i));
    EXPECT_FLOAT_EQ(ropeY(), 949);
    EXPECT_EQ(played(Trick19A::kSlideSound), 1);
    h->up({x, 960});
    h->step();
    // A long drag all the way down stops at 506 and plays once more.
    pullRopeTo(0);
    EXPECT_FLOAT_EQ(ropeY(), 506);
    EXPECT_EQ(played(Trick19A::kSlideSound), 2);
    // At the bottom, further pulling is clamped and silent.
    h->down({x, 506});
    h->step();
    settleAt(506);
    moveAt(496);
    moveAt(486);
    EXPECT_FLOAT_EQ(ropeY(), 506);
    EXPECT_EQ(played(Trick19A::kSlideSound), 2);
    h->up({x, 400});
    h->step();
}

TEST_F(Stage19, OnATallScreenTheFuseStillComesDownFarEnoughToBeLit) {
    // 1080 x 2340 pixels: the window is 1386 points tall.
    h.reset();
    h = std::make_unique<testsupport::Harness>(&backend, 1080, 2340);
    ASSERT_TRUE(reopen());
    EXPECT_FLOAT_EQ(a->getRopeTop(), 979);
    pullRopeTo(0);
    EXPECT_FLOAT_EQ(ropeY(), 506);
    EXPECT_LE(ropeY(), Trick19A::kIgnitionMaxY);
}

TEST_F(Stage19, TheFuseLightsOnlyWithTheMatchAndTheRopeLowEnough) {
    struct Case {
        float ropeAt;
        int item;
        bool lights;
    };
    const Case cases[] = {
        {979, GameSetting::ITEM_MATCH, false}, {639, GameSetting::ITEM_MATCH, false},
        {629, GameSetting::ITEM_NONE, false},  {629, GameSetting::ITEM_CATKEY, false},
        {629, GameSetting::ITEM_MATCH, true},  {506, GameSetting::ITEM_MATCH, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(reopen());
        if (c.ropeAt < 979) pullRopeTo(c.ropeAt);
        ASSERT_LE(ropeY(), c.ropeAt);
        ASSERT_GT(ropeY(), c.ropeAt - 10);
        comm()->setSelectedItemNo(c.item);
        h->markLog();
        int effects = int(this->effects().size());
        h->tapNode(tip());
        std::string what = "rope " + std::to_string(ropeY()) + ", item " + std::to_string(c.item);
        EXPECT_TRUE(h->logContains("Trick19A::onRopeIgnition")) << what;
        EXPECT_TRUE(h->logContains("yPos:" + std::to_string(ropeY()))) << what;
        EXPECT_EQ(a->isIgnited(), c.lights) << what;
        EXPECT_EQ(a->getAnimationManager()->runningSequenceName(),
                  c.lights ? Trick19A::kExplosionTimeline : "")
            << what;
        if (!c.lights) {
            EXPECT_EQ(int(this->effects().size()), effects) << what;
        }
    }
    // Once lit, the rope no longer follows the finger and a second tap changes nothing.
    float y0 = ropeY();
    float x = a->getRope()->getPositionX();
    h->down({x, y0});
    h->step();
    moveAt(y0 - 30);
    moveAt(y0 - 60);
    h->up({x, y0 - 60});
    h->step();
    EXPECT_FLOAT_EQ(ropeY(), y0);
    double burnt = a->getAnimationManager()->elapsed();
    h->tapNode(tip());
    EXPECT_EQ(a->getAnimationManager()->runningSequenceName(), Trick19A::kExplosionTimeline);
    EXPECT_GT(a->getAnimationManager()->elapsed(), burnt);  // not started again
}

TEST_F(Stage19, TheBombGoesOffWhenTheFuseHasBurntFlashingWhiteOnce) {
    engine::ColorLayer* white = comm()->getWhiteOutLayer();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getParent(), comm());
    EXPECT_FALSE(white->isVisible());
    EXPECT_EQ(white->getContentSize().width, comm()->getContentSize().width);
    EXPECT_EQ(white->getContentSize().height, comm()->getContentSize().height);
    EXPECT_EQ(white->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(white->getOpacity(), 230);
    ASSERT_EQ(white->getChildren().size(), 1u);
    auto* boom = dynamic_cast<engine::Sprite*>(white->getChildren().front());
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->getSpriteFrame()->name(), "a_boom.png");
    EXPECT_FLOAT_EQ(boom->getScale(), 0.2f);
    EXPECT_FLOAT_EQ(boom->getPositionX(), comm()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(boom->getPositionY(), comm()->getContentSize().height / 2);

    takeAndSelectMatch();
    pullRopeTo(600);
    common::Sounds::playBgm();
    h->tapNode(tip());
    EXPECT_EQ(played("sounds/fuseSe.mp3"), 1);
    float length = a->getAnimationManager()->duration(Trick19A::kExplosionTimeline);
    ASSERT_GT(length, 0.5f);
    // Until the timeline ends the bomb cat sits there and nothing flashes.
    int frames = 0;
    while (!a->isExploded() && frames < 600) {
        ASSERT_TRUE(a->getBombCat()->isVisible());
        ASSERT_FALSE(a->getFireCat()->isVisible());
        ASSERT_FALSE(white->isVisible());
        ASSERT_EQ(played("sounds/explosionSe.mp3"), 0);
        ASSERT_TRUE(common::Sounds::isPlayBgm());
        h->step();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, length, 2.5 / 60);
    h->step();  // the flash starts on the next frame
    EXPECT_TRUE(a->isExploded());
    EXPECT_FALSE(a->getBombCat()->isVisible());
    EXPECT_TRUE(a->getFireCat()->isVisible());
    EXPECT_TRUE(white->isVisible());
    EXPECT_EQ(played("sounds/explosionSe.mp3"), 1);
    EXPECT_FALSE(common::Sounds::isPlayBgm());
    // The flash grows for 0.2 s, holds 0.8 s and goes.
    h->stepSeconds(1.05);
    EXPECT_FALSE(white->isVisible());
    EXPECT_EQ(played("sounds/explosionSe.mp3"), 1);
}

TEST_F(Stage19, OnlyTheExplosionTimelineSetsTheBombOffAndWithoutADelegateTheRestStillHappens) {
    a->setDelegate(nullptr);
    a->completedAnimationSequenceNamed("somethingElse");
    EXPECT_FALSE(a->isExploded());
    EXPECT_TRUE(a->getBombCat()->isVisible());
    blowUp();
    EXPECT_TRUE(a->getFireCat()->isVisible());
    EXPECT_FALSE(a->getBombCat()->isVisible());
    EXPECT_FALSE(comm()->getWhiteOutLayer()->isVisible());
    EXPECT_EQ(played("sounds/explosionSe.mp3"), 0);
    // The shutter works; letting go at the top reports to nobody.
    hold(a->getUpButton(), 40);
    EXPECT_FLOAT_EQ(shutterY(), a->getShutterBase() + Trick19A::kShutterRise);
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());
}

TEST_F(Stage19, WithoutItsTimelineTheLitFuseSetsTheBombOffAtOnce) {
    a->setAnimationManager(nullptr);
    takeAndSelectMatch();
    pullRopeTo(600);
    h->markLog();
    h->tapNode(tip());
    EXPECT_TRUE(h->logContains("no timeline \"explosionAnime\""));
    EXPECT_TRUE(a->isIgnited());
    EXPECT_TRUE(a->isExploded());
    EXPECT_TRUE(a->getFireCat()->isVisible());
    EXPECT_EQ(played("sounds/explosionSe.mp3"), 1);
    hold(a->getUpButton(), 31);
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());
}

TEST_F(Stage19, BeforeTheBangTheShutterButtonsDoNothing) {
    a->setDelegate(&rec);
    float base = shutterY();
    h->markLog();
    hold(a->getUpButton(), 40);
    hold(a->getDownButton(), 10);
    EXPECT_FLOAT_EQ(shutterY(), base);
    EXPECT_EQ(a->getShutterDirection(), 0);
    EXPECT_FALSE(h->logContains("upBtn!!!"));
    EXPECT_FALSE(h->logContains("downBtn!!!"));
    EXPECT_TRUE(rec.calls.empty());
    // The buttons never take a touch themselves: the layer sees them.
    EXPECT_FALSE(a->getUpButton()->isEnabled());
    EXPECT_FALSE(a->getDownButton()->isEnabled());
}

TEST_F(Stage19, TheShutterRisesFourPointsAFrameAndOpensTheWayOutOnlyWhenLetGoAtTheTop) {
    blowUp();
    a->setDelegate(&rec);
    const float base = a->getShutterBase();
    EXPECT_FLOAT_EQ(base, 468);
    int slides = played(Trick19A::kSlideSound);

    // 10 frames up: 40 points, one slide sound, let go low: the way out stays shut.
    hold(a->getUpButton(), 10);
    EXPECT_FLOAT_EQ(shutterY(), base + 40);
    EXPECT_EQ(played(Trick19A::kSlideSound), slides + 1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"notClear"}));
    EXPECT_TRUE(h->logContains("upBtn!!!"));

    // Held long enough it stops at base + 120; let go there: cat and way out, every time.
    rec.calls.clear();
    hold(a->getUpButton(), 60);
    EXPECT_FLOAT_EQ(shutterY(), base + 120);
    EXPECT_EQ(played(Trick19A::kSlideSound), slides + 2);
    hold(a->getUpButton(), 3);
    EXPECT_FLOAT_EQ(shutterY(), base + 120);
    EXPECT_EQ(played(Trick19A::kSlideSound), slides + 2);  // clamped all along: silent
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"cat", "clear", "cat", "clear"}));

    // Down a little: the way out closes; down for long: it stops at the base.
    rec.calls.clear();
    hold(a->getDownButton(), 2);
    EXPECT_FLOAT_EQ(shutterY(), base + 112);
    EXPECT_TRUE(h->logContains("downBtn!!!"));
    hold(a->getDownButton(), 60);
    EXPECT_FLOAT_EQ(shutterY(), base);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"notClear", "notClear"}));

    // A touch beginning outside both buttons moves nothing and its end reports nothing.
    rec.calls.clear();
    hold(a->getShutter(), 30);
    EXPECT_FLOAT_EQ(shutterY(), base);
    EXPECT_TRUE(rec.calls.empty());
}

TEST_F(Stage19, LettingGoAtTheTopShowsTheWayOutAndTheCatsBubbleAndTheStageClears) {
    blowUp();
    engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
    hold(a->getUpButton(), 31);
    EXPECT_TRUE(exit->isDrawn());
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    hold(a->getDownButton(), 1);
    EXPECT_FALSE(exit->isDrawn());
    hold(a->getUpButton(), 1);
    ASSERT_TRUE(exit->isDrawn());
    h->tapNode(exit);
    h->step();
    EXPECT_EQ(data()->getNormalClearStageNo(), 19);
}

TEST_F(Stage19, TheMatchIsGivenOnceAndDraggingInRoomBLeavesTheRopeAlone) {
    h->tapNode(ui()->getChangeRoomButton());
    engine::Node* button = bySelector(b, "onItem");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), GameSetting::ITEM_MATCH);
    h->tapNode(button);
    EXPECT_FALSE(b->getItemMatch()->isVisible());
    EXPECT_EQ(ui()->getItemSlot(1)->getTag(), GameSetting::ITEM_MATCH);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    h->markLog();
    h->tapNode(button);
    EXPECT_TRUE(h->logContains("アイテム取得済み"));
    EXPECT_EQ(ui()->getItemSlot(2)->getTag(), 0);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    // Dragging in room B leaves the rope of room A where it hangs.
    h->drag({400, 900}, {400, 500}, 30);
    EXPECT_FLOAT_EQ(ropeY(), 979);
}

TEST(Stage19Rect, NodeRectangleTakesThePositionAsCentreAndCutsTheSize) {
    struct Case {
        float x, y, w, h;
        engine::Rect expected;
    };
    const Case cases[] = {
        {100, 200, 44, 314, {78, 43, 44, 314}},
        {100, 200, 45.9f, 31.5f, {78, 185, 45, 31}},  // 45 / 2 = 22, 31 / 2 = 15
        {10.5f, -20, 7, 3, {7.5f, -21, 7, 3}},
    };
    for (const Case& c : cases) {
        engine::RefPtr<engine::Node> n = engine::Node::create();
        n->setPosition(c.x, c.y);
        n->setContentSize({c.w, c.h});
        n->setAnchorPoint({0, 0});  // the anchor is not considered
        EXPECT_EQ(Trick19A::getSpriteRect(n.get()), c.expected) << c.w << " x " << c.h;
    }
    // The touch square: 7 x 7 up and right of the touch; edges count.
    engine::Rect rope{78, 43, 44, 314};
    EXPECT_TRUE(Trick19A::touchSquare({71, 36}).intersects(rope));
    EXPECT_FALSE(Trick19A::touchSquare({70.5f, 100}).intersects(rope));
    EXPECT_TRUE(Trick19A::touchSquare({122, 357}).intersects(rope));
    EXPECT_FALSE(Trick19A::touchSquare({122.5f, 100}).intersects(rope));
}

}  // namespace
