// Stage 12: three cats slide along their shelves with the tilt, 1, 2 and 3.5 points a frame past
// a dead zone of 0.3 (inclusive), between their own stops. The keyhole unlocks only on a tilted
// frame that leaves all three strictly inside their windows around x = 383.
#include "RoomA.h"
#include "Trick/Trick12.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

class Stage12 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(open(12));
        a = dynamic_cast<Trick12A*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<Trick12A*>(n) != nullptr; }));
        ASSERT_TRUE(a && a->getCatL() && a->getCatM() && a->getCatS() && a->getKeyHoleControl());
    }
    float lx() const { return a->getCatL()->getPositionX(); }
    float mx() const { return a->getCatM()->getPositionX(); }
    float sx() const { return a->getCatS()->getPositionX(); }
    void place(float l, float m, float s) {
        a->getCatL()->setPositionX(l);
        a->getCatM()->setPositionX(m);
        a->getCatS()->setPositionX(s);
    }
    int musicStarts() const {
        int n = 0;
        for (auto& e : h->audio().events())
            n += e.kind == engine::RecordingAudio::Event::PlayMusic &&
                 e.path == Trick12A::kSlideSound;
        return n;
    }
    bool sliding() const { return h->audio().isMusicPlaying(); }

    Trick12A* a = nullptr;
};

TEST_F(Stage12, NothingMovesBeforeTheFirstSample) {
    place(450, 450, 450);
    h->step(30);
    EXPECT_FLOAT_EQ(lx(), 450);
    EXPECT_FLOAT_EQ(sx(), 450);
    EXPECT_FALSE(sliding());
    EXPECT_EQ(musicStarts(), 0);
}

TEST_F(Stage12, EachCatStepsItsOwnSpeedOnlyPastTheDeadZone) {
    struct Case {
        double tilt;
        float dir;  // -1, 0 or +1
    } cases[] = {{0.3, 0}, {-0.3, 0}, {0.0, 0}, {0.31, 1}, {-0.31, -1}, {1.0, 1}, {-0.9, -1}};
    for (const Case& c : cases) {
        place(450, 450, 450);
        h->tilt(c.tilt, 0, -1);
        h->step(4);
        EXPECT_FLOAT_EQ(lx(), 450 + 4 * 1 * c.dir) << "tilt " << c.tilt;
        EXPECT_FLOAT_EQ(mx(), 450 + 4 * 2 * c.dir) << "tilt " << c.tilt;
        EXPECT_FLOAT_EQ(sx(), 450 + 4 * 3.5f * c.dir) << "tilt " << c.tilt;
        EXPECT_EQ(sliding(), c.dir != 0) << "tilt " << c.tilt;
    }
}

TEST_F(Stage12, ALevelFrameStopsTheSlideSoundAtOnce) {
    h->tilt(0.8, 0, -1);
    h->step();
    ASSERT_TRUE(sliding());
    EXPECT_EQ(h->audio().currentMusic(), Trick12A::kSlideSound);
    EXPECT_TRUE(h->audio().musicLoops());
    h->tilt(0.3, 0, -1);
    h->step();
    EXPECT_FALSE(sliding());
}

TEST_F(Stage12, HeldOneWayTheCatsEndAtTheirStopsWhileTheSoundLoopsOn) {
    h->tilt(1, 0, -1);
    h->step(200);
    EXPECT_FLOAT_EQ(lx(), 515);
    EXPECT_FLOAT_EQ(mx(), 600);
    EXPECT_FLOAT_EQ(sx(), 605);
    EXPECT_TRUE(sliding());
    EXPECT_EQ(musicStarts(), 1);  // started once, not once a frame

    h->tilt(-1, 0, -1);
    h->step(200);
    EXPECT_FLOAT_EQ(lx(), 325);
    EXPECT_FLOAT_EQ(mx(), 300);
    EXPECT_FLOAT_EQ(sx(), 260);
    EXPECT_TRUE(sliding());
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_FALSE(a->isSolved());
}

TEST_F(Stage12, AlignedCatsSolveOnlyOnATiltedFrameThatKeepsThemInside) {
    // Lined up while the phone is level: nothing happens.
    place(383, 383, 383);
    h->step(10);
    EXPECT_FALSE(a->isSolved());
    // A tilted frame that pushes the small cat out of its window (394 + 3.5 > 396): still not.
    place(383, 383, 393);
    h->tilt(1, 0, -1);
    h->step();
    EXPECT_FLOAT_EQ(sx(), 396.5f);
    EXPECT_FALSE(a->isSolved());
    EXPECT_EQ(played("sounds/catVoiceSe.mp3"), 0);
    // The window edges are strict: the big cat ending exactly on 398 does not count.
    h->tilt(0, 0, -1);
    h->step();
    place(397, 383, 383);
    h->tilt(1, 0, -1);
    h->step();
    EXPECT_FLOAT_EQ(lx(), 398);
    EXPECT_FALSE(a->isSolved());

    // One that leaves all three inside solves it.
    h->tilt(0, 0, -1);
    h->step();
    place(380, 380, 380);
    h->tilt(1, 0, -1);
    h->step();
    EXPECT_TRUE(a->isSolved());
    EXPECT_TRUE(h->logContains("正解！"));
    EXPECT_EQ(played("sounds/catVoiceSe.mp3"), 1);
    EXPECT_FLOAT_EQ(lx(), 381);  // stays
    EXPECT_FLOAT_EQ(mx(), 382);  // stays
    EXPECT_FLOAT_EQ(sx(), 383);  // jumps to the middle
    EXPECT_EQ(a->getKeyHoleControl()->getTag(), 1);
    EXPECT_EQ(a->getCatDoorKeyhole()->getSpriteFrame()->name(), "room_a_key2.png");
    EXPECT_FALSE(sliding());

    // Solved: tilting moves nothing and the sound stays off.
    h->step(60);
    EXPECT_FLOAT_EQ(lx(), 381);
    EXPECT_FLOAT_EQ(sx(), 383);
    EXPECT_FALSE(sliding());
}

TEST_F(Stage12, TheKeyholeRattlesUntilSolvedThenOpensTheDoor) {
    h->tapNode(a->getKeyHoleControl());
    EXPECT_EQ(played("sounds/lockSe.mp3"), 1);
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 0);
    EXPECT_EQ(a->getCatDoor()->getSpriteFrame()->name(), "room_a_catdoor1.png");
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());

    place(380, 380, 380);
    h->tilt(1, 0, -1);
    h->step();
    ASSERT_TRUE(a->isSolved());
    h->tilt(0, 0, -1);
    h->tapNode(a->getKeyHoleControl());
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_EQ(a->getCatDoor()->getSpriteFrame()->name(), "room_a_catdoor2.png");
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());
}

TEST_F(Stage12, WhileRoomBIsShownTheCatsWaitAndTheMusicChannelIsLeftAlone) {
    h->tilt(1, 0, -1);
    h->step();
    ASSERT_TRUE(sliding());
    float l = lx();
    h->tapNode(ui()->getChangeRoomButton());  // the room changes as the finger lifts
    float afterSwitch = lx();
    h->step(30);
    EXPECT_FLOAT_EQ(lx(), afterSwitch);
    EXPECT_LE(afterSwitch - l, 2);
    // Level in room B: the tick ends before touching the music, so the loop runs on.
    h->tilt(0, 0, -1);
    h->step(10);
    EXPECT_TRUE(sliding());
    // Back in room A the next level frame stops it.
    h->tapNode(ui()->getChangeRoomButton());
    EXPECT_FALSE(sliding());
}

}  // namespace
