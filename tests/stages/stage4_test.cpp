// Stage 4: dragging the boss cat aside. The release point of the finger decides, not where the
// cat stops; a drag must start on the cat; once aside he stays put and the door button works.
#include <cmath>

#include "RoomA.h"
#include "Trick/Trick4.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

class Stage4 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(reopen());
    }
    bool reopen() {
        if (!open(4)) return false;
        a = dynamic_cast<Trick4A*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<Trick4A*>(n) != nullptr; }));
        return a && a->getBossCat() && a->getLockControl();
    }
    engine::Vec2 cat() const { return a->getBossCat()->getPosition(); }
    static std::string frameOf(engine::Sprite* s) {
        return s && s->getSpriteFrame() ? s->getSpriteFrame()->name() : "";
    }

    Trick4A* a = nullptr;
};

TEST_F(Stage4, TheFingerFollowsWithinLimitsAndItsReleasePointDecides) {
    struct Case {
        float dx, dy;       // release point relative to the cat's start
        float absX;         // or an absolute x (when dx is NAN)
        float catX, catDy;  // where the cat is left (x, y relative to the start)
        bool aside;
    };
    const float x0 = 500, NaN = std::nanf("");
    Case cases[] = {
        {NaN, 0, 632, 632, 0, true},  // right of 631, the cat short of its stop
        {NaN, 0, 631, 631, 0, false},  {NaN, 0, 700, 656, 0, true},  // the cat stops at 656
        {NaN, 0, 400, 400, 0, false},  {NaN, 0, 352, 352, 0, true},
        {NaN, 0, 353, 353, 0, false},  {NaN, 0, 250, 328, 0, true},  // the cat stops at 328
        {0, -126, 0, x0, -100, true},   // down: the cat stops 100 below its start
        {0, -125, 0, x0, -100, false},  // exactly 125 below is not enough
        {0, 40, 0, x0, 0, false},       // never above its start
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(reopen());
        engine::Vec2 start = cat();
        ASSERT_FLOAT_EQ(start.x, x0);
        float toX = std::isnan(c.dx) ? c.absX : start.x + c.dx;
        engine::Vec2 to{toX, start.y + c.dy};
        h->markLog();
        int voices = played("sounds/catVoiceSe.mp3");
        h->drag(start, to, 12);
        std::string what = "release at " + std::to_string(to.x) + "," + std::to_string(to.y);
        EXPECT_FLOAT_EQ(cat().x, c.catX) << what;
        EXPECT_FLOAT_EQ(cat().y, start.y + c.catDy) << what;
        EXPECT_EQ(a->isMovedAside(), c.aside) << what;
        EXPECT_EQ(h->logContains("クリア条件満たした"), c.aside) << what;
        EXPECT_EQ(played("sounds/catVoiceSe.mp3") - voices, c.aside ? 1 : 0) << what;
        EXPECT_FALSE(a->isDragging()) << what;
    }
}

TEST_F(Stage4, ADragMustStartOnTheCat) {
    engine::Vec2 start = cat();
    // From the floor beside him, across him and off to the right edge.
    h->drag({start.x - 140, start.y - 60}, {639, start.y}, 12);
    EXPECT_FLOAT_EQ(cat().x, start.x);
    EXPECT_FLOAT_EQ(cat().y, start.y);
    EXPECT_FALSE(a->isMovedAside());
    // While room B is shown he cannot be grabbed either.
    h->tapNode(ui()->getChangeRoomButton());
    h->drag(start, {639, start.y}, 12);
    EXPECT_FLOAT_EQ(cat().x, start.x);
    EXPECT_FALSE(a->isMovedAside());
}

TEST_F(Stage4, TheDoorButtonWorksOnlyOnceTheCatIsAsideAndHeStaysThere) {
    engine::ControlButton* lock = a->getLockControl();
    // The button does not cover the cat (so the cat can be grabbed anywhere on him).
    engine::Vec2 start = cat();
    h->markLog();
    h->tapNode(lock);
    EXPECT_FALSE(h->logContains("猫移動させました"));
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 0);
    EXPECT_TRUE(lock->isVisible());

    h->drag(start, {300, start.y}, 12);
    ASSERT_TRUE(a->isMovedAside());
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    // He can no longer be dragged, so he stays aside.
    engine::Vec2 aside = cat();
    h->drag(aside, {500, start.y}, 12);
    EXPECT_FLOAT_EQ(cat().x, aside.x);
    EXPECT_TRUE(a->isMovedAside());

    h->tapNode(lock);
    EXPECT_TRUE(h->logContains("猫移動させました"));
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_FALSE(lock->isVisible());
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());
}

}  // namespace
