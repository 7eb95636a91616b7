// Stage 5: rolling the ball of yarn by tilting. Fixed steps of 3 points a frame past a dead zone
// of 0.3 (inclusive), the cat's reaction only on entering a side zone, and the door button
// following the ball.
#include "RoomA.h"
#include "Trick/Trick5.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

// Counts the cat's reactions; everything else goes to the room container.
class ReactionCounter : public TrickDelegate {
  public:
    explicit ReactionCounter(TrickDelegate* next) : next_(next) {}
    void TrickCatActionSelector() override { ++reactions; }
    void TrickClearControlSelector() override { next_->TrickClearControlSelector(); }
    int reactions = 0;

  private:
    TrickDelegate* next_;
};

class Stage5 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(open(5));
        a = dynamic_cast<Trick5A*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<Trick5A*>(n) != nullptr; }));
        ASSERT_TRUE(a && a->getBigBall() && a->getLockControl());
        counter = std::make_unique<ReactionCounter>(comm());
        a->setDelegate(counter.get());
    }
    void TearDown() override {
        h.reset();  // the stage goes before the counter it calls
        StageTestEnv::TearDown();
    }
    float ballX() const { return a->getBigBall()->getPositionX(); }

    Trick5A* a = nullptr;
    std::unique_ptr<ReactionCounter> counter;
};

TEST_F(Stage5, TheBallRollsThreePointsAFrameOnlyPastTheDeadZone) {
    struct Case {
        double tilt;
        float perFrame;
    } cases[] = {
        {0.3, 0}, {-0.3, 0}, {0.0, 0}, {0.31, 3}, {-0.31, -3}, {1.0, 3}, {-0.95, -3},
    };
    for (const Case& c : cases) {
        h->tilt(0, 0, -1);
        h->step();
        float x0 = ballX();
        h->tilt(c.tilt, 0, -1);
        h->step();
        EXPECT_FLOAT_EQ(ballX(), x0 + c.perFrame) << "tilt " << c.tilt << ", first frame";
        h->step(9);
        EXPECT_FLOAT_EQ(ballX(), x0 + 10 * c.perFrame) << "tilt " << c.tilt << ", ten frames";
        // Roll back to where it was, for the next case.
        h->tilt(-c.tilt, 0, -1);
        h->step(10);
    }
    EXPECT_EQ(counter->reactions, 0);
}

TEST_F(Stage5, TheCatReactsOnEnteringASideNotWhileThere) {
    float x0 = ballX();
    ASSERT_FLOAT_EQ(x0, 500);
    // Right: 500 + 3k > 750 first at k = 84.
    h->tilt(0.5, 0, -1);
    h->step(83);
    EXPECT_FLOAT_EQ(ballX(), 749);
    EXPECT_FALSE(a->isMovedAside());
    EXPECT_EQ(counter->reactions, 0);
    h->step();
    EXPECT_FLOAT_EQ(ballX(), 752);
    EXPECT_TRUE(a->isMovedAside());
    EXPECT_EQ(counter->reactions, 1);
    // Staying in the zone and against the stop at 777: no more reactions.
    h->step(30);
    EXPECT_FLOAT_EQ(ballX(), 777);
    EXPECT_EQ(counter->reactions, 1);

    // Back through the middle (the door button locks again) to the left zone.
    h->tilt(-0.5, 0, -1);
    h->step(10);
    EXPECT_FLOAT_EQ(ballX(), 747);
    EXPECT_FALSE(a->isMovedAside());
    h->markLog();
    h->tapNode(a->getLockControl());
    EXPECT_FALSE(h->logContains("ボール移動させました"));
    EXPECT_TRUE(a->getLockControl()->isVisible());
    // 747 - 3k < 200 first at k = 183 (the tap above took two frames).
    h->step(180);
    EXPECT_FLOAT_EQ(ballX(), 201);
    EXPECT_EQ(counter->reactions, 1);
    h->step();
    EXPECT_FLOAT_EQ(ballX(), 198);
    EXPECT_EQ(counter->reactions, 2);
    h->step(60);
    EXPECT_FLOAT_EQ(ballX(), 75);
    EXPECT_EQ(counter->reactions, 2);

    // Aside: the door opens.
    h->tilt(0, 0, -1);
    h->tapNode(a->getLockControl());
    EXPECT_TRUE(h->logContains("ボール移動させました"));
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_FALSE(a->getLockControl()->isVisible());
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_EQ(a->getCatDoor()->getSpriteFrame()->name(), "room_a_catdoor2.png");
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());
}

TEST_F(Stage5, TheBallStaysPutWhileRoomBIsShown) {
    float x0 = ballX();
    h->tapNode(ui()->getChangeRoomButton());
    h->tilt(1, 0, -1);
    h->step(60);
    EXPECT_FLOAT_EQ(ballX(), x0);
    // Back in room A it rolls on at once.
    h->tilt(0, 0, -1);
    h->tapNode(ui()->getChangeRoomButton());
    h->tilt(1, 0, -1);
    h->step();
    EXPECT_FLOAT_EQ(ballX(), x0 + 3);
}

}  // namespace
