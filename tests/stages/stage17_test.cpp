// Stage 17: the rock climbs the straight line through where it lay and the monster's mouth, one
// point of height a frame, past a dead zone of 0.3; off the left edge it waits at x = 0 at the
// height of its first crossing; strictly past the mouth on both axes the door opens.
#include "RoomA.h"
#include "Trick/Trick17.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

// Records the order of the reports; the way out is passed on.
class Recorder : public TrickDelegate {
  public:
    explicit Recorder(TrickDelegate* next) : next_(next) {}
    void TrickCatActionSelector() override { calls += "cat "; }
    void TrickClearControlSelector() override {
        calls += "clear ";
        next_->TrickClearControlSelector();
    }
    std::string calls;

  private:
    TrickDelegate* next_;
};

class Stage17 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(open(17));
        a = dynamic_cast<Trick17A*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<Trick17A*>(n) != nullptr; }));
        ASSERT_TRUE(a && a->getRock() && a->getActionPoint() && a->getTooth());
        recorder = std::make_unique<Recorder>(comm());
        a->setDelegate(recorder.get());
        start = a->getRock()->getPosition();
        target = a->getTargetPoint();
    }
    void TearDown() override {
        h.reset();
        StageTestEnv::TearDown();
    }
    engine::Vec2 rock() const { return a->getRock()->getPosition(); }
    int rockStarts() const {
        int n = 0;
        for (auto& e : h->audio().events())
            n += e.kind == engine::RecordingAudio::Event::PlayMusic &&
                 e.path == Trick17A::kRockSound;
        return n;
    }

    Trick17A* a = nullptr;
    std::unique_ptr<Recorder> recorder;
    engine::Vec2 start, target;
};

TEST_F(Stage17, TheStepFollowsTheLineFromTheRockToTheMouth) {
    EXPECT_EQ(target, a->getActionPoint()->getPosition());
    EXPECT_NE(start.y, target.y);  // the layout must not put them level
    EXPECT_FLOAT_EQ(a->getStepX(), (target.x - start.x) / (target.y - start.y));
    EXPECT_FLOAT_EQ(a->getStepY(), 1);
    EXPECT_TRUE(h->logContains("x/y="));
}

TEST_F(Stage17, TheRockMovesOneStepAFrameOnlyPastTheDeadZone) {
    // Before any sample nothing moves.
    h->step(20);
    EXPECT_EQ(rock(), start);
    struct Case {
        double tilt;
        float dir;
    } cases[] = {{0.3, 0}, {-0.3, 0}, {0, 0}, {0.31, 1}, {1, 1}, {-0.31, -1}};
    for (const Case& c : cases) {
        a->getRock()->setPosition(200, 360);
        h->tilt(c.tilt, 0, -1);
        h->step(3);
        EXPECT_NEAR(rock().x, 200 + 3 * a->getStepX() * c.dir, 1e-3) << "tilt " << c.tilt;
        EXPECT_FLOAT_EQ(rock().y, 360 + 3 * c.dir) << "tilt " << c.tilt;
        EXPECT_EQ(h->audio().isMusicPlaying(), c.dir != 0) << "tilt " << c.tilt;
    }
    EXPECT_FALSE(a->isSolved());
}

TEST_F(Stage17, TheRollingSoundStartsOnceAndStopsWhenLevel) {
    h->tilt(1, 0, -1);
    h->step(20);
    EXPECT_EQ(rockStarts(), 1);
    EXPECT_TRUE(h->audio().musicLoops());
    h->tilt(0.2, 0, -1);
    h->step();
    EXPECT_FALSE(h->audio().isMusicPlaying());
    h->tilt(-1, 0, -1);
    h->step(5);
    EXPECT_EQ(rockStarts(), 2);
}

TEST_F(Stage17, PastTheLeftEdgeItWaitsAtTheHeightOfTheFirstCrossing) {
    h->tilt(-1, 0, -1);
    int frames = 0;
    while (rock().x > 0 && frames < 200) {
        h->step();
        ++frames;
    }
    ASSERT_LT(frames, 200);
    const float rest = a->getRestHeight();
    EXPECT_FLOAT_EQ(rock().x, 0);
    EXPECT_FLOAT_EQ(rest, start.y - float(frames));
    EXPECT_FLOAT_EQ(rock().y, rest);
    h->step(60);
    EXPECT_EQ(rock(), engine::Vec2(0, rest));

    // Up again, then down once more from higher up: it comes back to the same height.
    h->tilt(1, 0, -1);
    h->step(30);
    EXPECT_FLOAT_EQ(rock().y, rest + 30);
    h->tilt(-1, 0, -1);
    h->step(40);
    EXPECT_EQ(rock(), engine::Vec2(0, rest));
    EXPECT_FLOAT_EQ(a->getRestHeight(), rest);
}

TEST_F(Stage17, OnlyStrictlyRightOfAndAboveTheMouthIsEaten) {
    // Checked every frame in room A, tilted or not.
    struct Case {
        float dx, dy;
        bool eaten;
    } cases[] = {{0, 1, false}, {1, 0, false}, {0, 0, false}, {-1, 5, false}, {0.5f, 0.5f, true}};
    for (const Case& c : cases) {
        a->getRock()->setPosition(target.x + c.dx, target.y + c.dy);
        h->step();
        EXPECT_EQ(a->isSolved(), c.eaten) << c.dx << ", " << c.dy;
    }
}

TEST_F(Stage17, EatingTheRockOpensTheDoorAndFreezesEverything) {
    ASSERT_EQ(a->getAnimationManager()->runningSequenceName(), "tooth");
    h->stepSeconds(3);  // the teeth keep chattering
    EXPECT_EQ(a->getAnimationManager()->runningSequenceName(), "tooth");

    h->tilt(1, 0, -1);
    int frames = 0;
    while (!a->isSolved() && frames < 400) {
        h->step();
        ++frames;
    }
    ASSERT_TRUE(a->isSolved());
    EXPECT_EQ(frames, int(target.y - start.y) + 1);  // one point of height a frame, then past
    EXPECT_TRUE(h->logContains("正解"));
    EXPECT_EQ(recorder->calls, "cat clear ");
    EXPECT_EQ(played("sounds/doorMonsterAttack.mp3"), 1);
    EXPECT_FALSE(h->audio().isMusicPlaying());
    EXPECT_EQ(a->getCatDoor()->getSpriteFrame()->name(), "a_doormonster2.png");
    EXPECT_FALSE(a->getTooth()->isVisible());
    EXPECT_FALSE(a->getRock()->isVisible());
    EXPECT_EQ(a->getAnimationManager()->runningSequenceName(), "");
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());

    engine::Vec2 at = rock();
    h->step(60);
    EXPECT_EQ(rock(), at);
    EXPECT_EQ(recorder->calls, "cat clear ");
    EXPECT_FALSE(h->audio().isMusicPlaying());
}

TEST_F(Stage17, WhileRoomBIsShownTheRockStays) {
    h->tapNode(ui()->getChangeRoomButton());
    h->tilt(1, 0, -1);
    h->step(60);
    EXPECT_EQ(rock(), start);
    EXPECT_FALSE(h->audio().isMusicPlaying());
}

}  // namespace
