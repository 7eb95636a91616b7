// Stage 14: the ball of room A rolls 3 points a frame with the tilt between 75 and 777 whatever
// room is shown; room B's window slides 6 points per finger move and opens past 670, closes
// below 650, with a gap between in which the way out keeps its state.
#include "RoomB.h"
#include "RoomH.h"
#include "Trick/Trick14.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

// Records the calls of the window, in order, and passes the way-out calls on.
class Recorder : public TrickDelegate {
  public:
    explicit Recorder(TrickDelegate* next) : next_(next) {}
    void TrickClearBControlSelector() override {
        calls += "open ";
        next_->TrickClearBControlSelector();
    }
    void TrickNotClearBControlSelector() override {
        calls += "shut ";
        next_->TrickNotClearBControlSelector();
    }
    void TrickCatActionSelector() override { calls += "cat "; }
    std::string calls;

  private:
    TrickDelegate* next_;
};

class Stage14 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(open(14));
        a = findLayer<Trick14A>();
        b = findLayer<Trick14B>();
        ASSERT_TRUE(a && a->getBigBall() && b && b->getWindow());
        recorder = std::make_unique<Recorder>(comm());
        b->setDelegate(recorder.get());
    }
    void TearDown() override {
        h.reset();  // the stage goes before the recorder it calls
        StageTestEnv::TearDown();
    }
    template <class T>
    T* findLayer() {
        return dynamic_cast<T*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    void toRoomB() { h->tapNode(ui()->getChangeRoomButton()); }
    float ballX() const { return a->getBigBall()->getPositionX(); }
    float winX() const { return b->getWindow()->getPositionX(); }
    float winY() const { return b->getWindow()->getPositionY(); }
    bool wayOut() const { return comm()->getRoomB()->getClearControl()->isVisible(); }
    // One move event at x on the window's height, then a frame.
    void moveTo(float x) {
        h->move({x, winY()});
        h->step();
    }

    Trick14A* a = nullptr;
    Trick14B* b = nullptr;
    std::unique_ptr<Recorder> recorder;
};

TEST_F(Stage14, TheBallRollsThreePointsAFrameBetweenItsStopsInAnyRoom) {
    struct Case {
        double tilt;
        float perFrame;
    } cases[] = {{0.3, 0}, {-0.3, 0}, {0.31, 3}, {-0.31, -3}, {1, 3}};
    float x0 = ballX();
    for (const Case& c : cases) {
        h->tilt(c.tilt, 0, -1);
        h->step(5);
        EXPECT_FLOAT_EQ(ballX(), x0 + 5 * c.perFrame) << "tilt " << c.tilt;
        h->tilt(-c.tilt, 0, -1);
        h->step(5);
    }
    // Still rolling with room B shown, up to the right stop; then to the left one.
    toRoomB();
    h->tilt(1, 0, -1);
    h->step(200);
    EXPECT_FLOAT_EQ(ballX(), 777);
    h->tilt(-1, 0, -1);
    h->step(300);
    EXPECT_FLOAT_EQ(ballX(), 75);
    EXPECT_FALSE(h->audio().isMusicPlaying());
}

TEST_F(Stage14, RoomADoorOnlyRattles) {
    engine::Node* keyhole = testsupport::Harness::find(a, [](engine::Node* n) {
        auto* c = dynamic_cast<engine::ControlButton*>(n);
        return c && c->selectorName() == "onCatKeyHole";
    });
    ASSERT_NE(keyhole, nullptr);
    h->tapNode(keyhole);
    h->tapNode(keyhole);
    EXPECT_EQ(played("sounds/lockSe.mp3"), 2);
    EXPECT_EQ(a->getCatDoor()->getSpriteFrame()->name(), "room_a_catdoor1.png");
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());
}

TEST_F(Stage14, FingerMovesOfTwoPointsOrLessLeaveTheWindowAndTheLastPointCarriesOver) {
    toRoomB();
    const float home = winX();
    ASSERT_FLOAT_EQ(b->getHomePosition().x, home);
    h->down({home, winY()});
    h->step();
    moveTo(home);  // compared with (0, 0): a step right
    EXPECT_FLOAT_EQ(winX(), home + 6);
    struct Case {
        float dx;  // finger move from the last point
        float step;
    } cases[] = {{2, 0}, {-2, 0}, {0, 0}, {2.5f, 6}, {-3, -6}, {40, 6}};
    float finger = home;
    for (const Case& c : cases) {
        float before = winX();
        finger += c.dx;
        moveTo(finger);
        EXPECT_FLOAT_EQ(winX(), before + c.step) << "finger moved " << c.dx;
    }
    h->up({finger, winY()});
    h->step();

    // A new drag's first move is compared with where the last one ended.
    float before = winX();
    h->down({finger - 10, winY()});
    h->step();
    moveTo(finger - 1);  // left of the last point, but by 1 only
    EXPECT_FLOAT_EQ(winX(), before);
    h->up({finger - 1, winY()});
    h->step();
}

TEST_F(Stage14, ADragBesideTheWindowMovesItOnlyOnceTheFingerIsOnIt) {
    toRoomB();
    const float home = winX();
    engine::Rect r = b->getWindowRect();
    float left = r.minX() - 40;  // 40 points left of the window
    h->down({left, winY()});
    h->step();
    for (int i = 1; i <= 6; ++i) moveTo(left + 5 * i);  // up to 10 points short of its edge
    EXPECT_FLOAT_EQ(winX(), home);
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 0);
    for (int i = 7; i <= 10; ++i) moveTo(left + 5 * i);  // the touch square reaches it
    EXPECT_GT(winX(), home);
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 1);
    h->up({left + 50, winY()});
    h->step();
}

TEST_F(Stage14, PastSixSeventyItOpensAndAlternatesBelowSixFiftyItShuts) {
    toRoomB();
    b->getWindow()->setPositionX(664);
    h->down({664, winY()});
    h->step();
    float f = 664;
    moveTo(f += 4);  // 670: not yet past
    EXPECT_FLOAT_EQ(winX(), 670);
    moveTo(f += 4);  // 676
    EXPECT_FLOAT_EQ(winX(), 676);
    EXPECT_EQ(recorder->calls, "");
    EXPECT_FALSE(wayOut());
    moveTo(f += 4);  // found past 670: opens and snaps back, dropping this move's step
    EXPECT_FLOAT_EQ(winX(), 670);
    EXPECT_EQ(recorder->calls, "open cat ");
    EXPECT_TRUE(wayOut());
    EXPECT_TRUE(h->logContains("正解！"));
    moveTo(f += 4);  // 676 again
    moveTo(f += 4);  // and open again
    EXPECT_FLOAT_EQ(winX(), 670);
    EXPECT_EQ(recorder->calls, "open cat open cat ");

    // Back through the gap: the way out stays until a move finds the window below 650.
    recorder->calls.clear();
    for (float expect : {664.f, 658.f, 652.f, 646.f}) {
        moveTo(f -= 4);
        EXPECT_FLOAT_EQ(winX(), expect);
    }
    EXPECT_TRUE(wayOut());
    EXPECT_EQ(recorder->calls, "");
    moveTo(f -= 4);  // found at 646
    EXPECT_FLOAT_EQ(winX(), 640);
    EXPECT_EQ(recorder->calls, "shut ");
    EXPECT_FALSE(wayOut());
    h->up({f, winY()});
    h->step();
}

TEST_F(Stage14, TheWindowStopsFivePointsLeftOfHome) {
    toRoomB();
    const float home = winX();
    h->down({home, winY()});
    h->step();
    for (int i = 1; i <= 10; ++i) moveTo(home - 4 * i);
    EXPECT_FLOAT_EQ(winX(), home - 5);
    h->up({home - 40, winY()});
    h->step();
}

TEST_F(Stage14, NothingReactsWhileThePosterIsShownOrRoomAIs) {
    const float home = winX();
    // Room A shown: a drag over where the window is changes nothing, not even the last point.
    h->drag({home, winY()}, {home + 60, winY()});
    EXPECT_FLOAT_EQ(winX(), home);
    EXPECT_EQ(b->getLastTouchPoint(), engine::Vec2(0, 0));

    toRoomB();
    h->tapNode(comm()->getRoomB()->getHariBtn());
    ASSERT_TRUE(comm()->getRoomH()->isDrawn());
    h->drag({home, winY()}, {home + 60, winY()});
    EXPECT_FLOAT_EQ(winX(), home);
    EXPECT_EQ(b->getLastTouchPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 0);
}

TEST_F(Stage14, TheSlideSoundPlaysOncePerDragEvenForACancelledOne) {
    toRoomB();
    const float home = winX();
    h->drag({home, winY()}, {home + 30, winY()});
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 1);
    // A drag cut short by the system: the next drag still sounds.
    h->down({winX(), winY()});
    h->step();
    moveTo(winX() + 5);
    h->cancel({winX(), winY()});
    h->step();
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 2);
    h->drag({winX(), winY()}, {winX() + 30, winY()});
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 3);
}

TEST_F(Stage14, WithoutADelegateTheWindowStillSnapsBack) {
    toRoomB();
    b->setDelegate(nullptr);
    b->getWindow()->setPositionX(680);
    h->down({680, winY()});
    h->step();
    moveTo(690);
    EXPECT_FLOAT_EQ(winX(), 670);
    EXPECT_TRUE(h->logContains("正解！"));
    EXPECT_FALSE(wayOut());
    h->up({690, winY()});
    h->step();
}

// The open flap is room B's way out: it shows the stage's own cat waiting in it, as room A's
// doorway does on every other stage, and it sits below the house-rules poster, not over it.
TEST_F(Stage14, TheOpenFlapShowsTheStagesCatBelowThePoster) {
    toRoomB();
    b->getWindow()->setPositionX(680);
    h->down({600, winY()});
    h->step();
    moveTo(606);
    h->up({606, winY()});
    h->step();
    engine::ControlButton* flap = comm()->getRoomB()->getClearControl();
    ASSERT_TRUE(flap->isDrawn());
    engine::Sprite* cat = comm()->getRoomB()->getClearCat();
    ASSERT_NE(cat, nullptr);
    EXPECT_TRUE(cat->isDrawn());
    EXPECT_EQ(cat->getParent(), flap);
    EXPECT_EQ(cat->getSpriteFrame()->name(), "ccbResources/cat/cat_14.png");

    auto worldBox = [](const engine::Node* n) {
        engine::Size s = n->getContentSize();
        engine::Vec2 lo = n->convertToWorldSpace({0, 0}),
                     hi = n->convertToWorldSpace({s.width, s.height});
        return engine::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    };
    engine::Rect door = worldBox(flap), poster = worldBox(comm()->getRoomB()->getHariBtn());
    EXPECT_LE(door.maxY(), poster.minY())
        << "the flap's arch reaches " << door.maxY() << ", the poster starts at " << poster.minY();
    // The cat stands inside the doorway.
    engine::Rect c = worldBox(cat);
    EXPECT_GE(c.minX(), door.minX());
    EXPECT_LE(c.maxX(), door.maxX());
    EXPECT_LE(c.maxY(), door.maxY());
}

}  // namespace
