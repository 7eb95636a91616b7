// Stage 6: strokes over the nine marks (each touch judged on its own), the band that follows the
// finger, the unlock 0.8 seconds after the right stroke, and room B's picture in the dark.
#include <cmath>
#include <initializer_list>

#include "RoomA.h"
#include "RoomB.h"
#include "Trick/Trick6.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

class Stage6 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(open(6));
        a = find<Trick6A>(comm());
        zoom = find<Trick6AZoom>(comm());
        ASSERT_TRUE(a && zoom);
        for (int i = 1; i <= 9; ++i) ASSERT_TRUE(zoom->getMark(i)) << i;
    }
    template <class T>
    static T* find(engine::Node* root) {
        return dynamic_cast<T*>(testsupport::Harness::find(
            root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    static std::string frameOf(engine::Sprite* s) {
        return s && s->getSpriteFrame() ? s->getSpriteFrame()->name() : "";
    }
    engine::Vec2 mark(int n) const { return zoom->getMark(n)->getPosition(); }
    void openCloseUp() { h->tapNode(a->getZoomControl()); }
    /// One touch from mark to mark, with the finger's moves in between, lifted at the last.
    void stroke(std::initializer_list<int> marks) {
        auto it = marks.begin();
        engine::Vec2 at = mark(*it);
        h->down(at);
        h->step();
        for (++it; it != marks.end(); ++it) {
            engine::Vec2 to = mark(*it);
            for (int i = 1; i <= 5; ++i) {
                h->move(at + (to - at) * (float(i) / 5));
                h->step();
            }
            at = to;
        }
        h->up(at);
        h->step();
    }
    bool allMarksOff() const {
        for (int i = 1; i <= 9; ++i)
            if (zoom->getMark(i)->getTag() != 0 || frameOf(zoom->getMark(i)) != "c_zmark_off.png")
                return false;
        return true;
    }
    bool solved() const { return frameOf(zoom->getCatKeyHole()) == "room_c_key2.png"; }

    Trick6A* a = nullptr;
    Trick6AZoom* zoom = nullptr;
};

TEST_F(Stage6, OnlyTheZInOneStrokeUnlocks) {
    struct Case {
        const char* what;
        std::initializer_list<int> marks;
        bool unlocks;
    } cases[] = {
        {"the Z", {1, 2, 3, 5, 7, 8, 9}, true},
        {"the Z backwards", {9, 8, 7, 5, 3, 2, 1}, false},
        {"through 4 as well", {1, 2, 3, 5, 4, 7, 8, 9}, false},
        {"through 6 first", {1, 2, 3, 6, 5, 7, 8, 9}, false},
        {"short of the end", {1, 2, 3, 5, 7, 8}, false},
        {"back over 1 and 2 on the way", {1, 2, 1, 2, 3, 5, 7, 8, 9}, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(open(6));
        a = find<Trick6A>(comm());
        zoom = find<Trick6AZoom>(comm());
        openCloseUp();
        int sounds = played("sounds/useKeySe.mp3");
        stroke(c.marks);
        EXPECT_EQ(solved(), c.unlocks) << c.what;
        EXPECT_EQ(played("sounds/useKeySe.mp3") - sounds, c.unlocks ? 1 : 0) << c.what;
        EXPECT_TRUE(allMarksOff()) << c.what;
        EXPECT_TRUE(zoom->getTrace().empty()) << c.what;
    }
}

TEST_F(Stage6, EachTouchIsJudgedOnItsOwn) {
    openCloseUp();
    stroke({1, 2, 3});
    EXPECT_FALSE(solved());
    EXPECT_TRUE(allMarksOff());
    stroke({5, 7, 8, 9});
    EXPECT_FALSE(solved());
    EXPECT_TRUE(allMarksOff());
    // The right stroke still works afterwards.
    stroke({1, 2, 3, 5, 7, 8, 9});
    EXPECT_TRUE(solved());
}

TEST_F(Stage6, MarksAreRecordedOncePerStrokeAndTheBandFollowsTheFinger) {
    openCloseUp();
    h->down(mark(1));
    h->step();
    EXPECT_EQ(zoom->getMark(1)->getTag(), 1);
    EXPECT_EQ(frameOf(zoom->getMark(1)), "c_zmark_on.png");
    EXPECT_TRUE(zoom->getBand()->isVisible());
    // Straight down from mark 1, 60 points: the band runs from the mark to the finger.
    engine::Vec2 m1 = mark(1);
    h->move({m1.x, m1.y - 60});
    h->step();
    EXPECT_FLOAT_EQ(zoom->getBand()->getPositionX(), m1.x);
    EXPECT_FLOAT_EQ(zoom->getBand()->getPositionY(), m1.y);
    EXPECT_NEAR(zoom->getBand()->getContentSize().width, 60, 0.01);
    EXPECT_NEAR(zoom->getBand()->getRotation(), 90, 0.01);  // clockwise: pointing down
    // On to mark 2 and back over mark 1: mark 1 is not recorded again.
    h->move(mark(2));
    h->step();
    h->move(mark(1));
    h->step();
    ASSERT_EQ(zoom->getTrace().size(), 2u);
    EXPECT_EQ(zoom->getTrace()[0], "1_");
    EXPECT_EQ(zoom->getTrace()[1], "2_");
    // A segment for the first mark (of no length) and one from 1 to 2.
    EXPECT_EQ(zoom->getSegments()->getChildrenCount(), 2u);
    // The band now starts at mark 2, the last mark reached, and points back left to the finger.
    EXPECT_FLOAT_EQ(zoom->getBand()->getPositionX(), mark(2).x);
    EXPECT_NEAR(std::fabs(zoom->getBand()->getRotation()), 180, 0.01);
    h->up(mark(1));
    h->step();
    EXPECT_FALSE(zoom->getBand()->isVisible());
    EXPECT_EQ(zoom->getSegments()->getChildrenCount(), 0u);
}

TEST_F(Stage6, StrokesWhileTheCloseUpIsHiddenDoNothing) {
    // The marks lie in the closed close-up; the same strokes over room A change nothing.
    stroke({1, 2, 3, 5, 7, 8, 9});
    EXPECT_FALSE(solved());
    EXPECT_TRUE(allMarksOff());
    EXPECT_FALSE(zoom->getBand()->isVisible());
}

TEST_F(Stage6, TheDoorUnlocksEightTenthsOfASecondAfterTheStrokeAndOpensOnTheKeyhole) {
    openCloseUp();
    EXPECT_FALSE(a->getCatKeyHoleControl()->isVisible());
    stroke({1, 2, 3, 5, 7, 8, 9});  // solved on the lift; one frame has run since
    ASSERT_TRUE(solved());
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    h->step(46);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_FALSE(a->getCatKeyHoleControl()->isVisible());
    h->step();
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key2.png");
    EXPECT_TRUE(a->getCatKeyHoleControl()->isDrawn());
    EXPECT_FALSE(a->getZoomControl()->isVisible());

    h->tapNode(a->getCatKeyHoleControl());
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_FALSE(a->getCatDoorItem()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    // The keyhole's button went with the keyhole: the doorway is the way out.
    EXPECT_FALSE(a->getCatKeyHoleControl()->isDrawn());
    h->tapNode(comm()->getRoomA()->getClearControl());
    EXPECT_EQ(played("sounds/clearDoor.mp3"), 1);
    EXPECT_EQ(data()->getNormalClearStageNo(), 6);
}

TEST_F(Stage6, RoomBShowsItsPictureOnlyInTheDark) {
    RoomB* room = comm()->getRoomB();
    auto* off = find<Trick6BOff>(room);
    ASSERT_TRUE(off);
    EXPECT_EQ(off->getParent(), room->getMainLightOff());
    h->tapNode(ui()->getChangeRoomButton());
    EXPECT_FALSE(off->isDrawn());
    comm()->RoomLightSelector(false);
    EXPECT_TRUE(off->isDrawn());
    comm()->RoomLightSelector(true);
    EXPECT_FALSE(off->isDrawn());
}

}  // namespace
