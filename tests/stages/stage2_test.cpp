// Stage 2: the bolt close-up. The handle follows the finger between 192 and 444, the release
// point decides, and the door opens exactly 0.8 seconds after the bolt.
#include "RoomA.h"
#include "Trick/Trick2.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

class Stage2 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(open(2));
        a = find<Trick2A>();
        zoom = find<Trick2AZoom>();
        ASSERT_TRUE(a && zoom);
        ASSERT_TRUE(zoom->getArrow() && zoom->getOpenBar());
    }
    template <class T>
    T* find() const {
        return dynamic_cast<T*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    void openCloseUp() { h->tapNode(a->getCatDoorControl()); }
    engine::Vec2 handle() const { return zoom->getArrow()->getPosition(); }
    static std::string frameOf(engine::Sprite* s) {
        return s && s->getSpriteFrame() ? s->getSpriteFrame()->name() : "";
    }

    Trick2A* a = nullptr;
    Trick2AZoom* zoom = nullptr;
};

TEST_F(Stage2, TappingTheDoorOpensTheBoltCloseUp) {
    EXPECT_FALSE(zoom->isVisible());
    openCloseUp();
    EXPECT_TRUE(zoom->isDrawn());
    EXPECT_EQ(zoom->getTag(), 88);
    EXPECT_FALSE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_EQ(stage->getZoomRoom(), 1);
    EXPECT_EQ(stage->getZoomTag(), 88);
    EXPECT_TRUE(ui()->getBackButton()->isVisible());
    EXPECT_GE(played("sounds/roomChange.mp3"), 1);
    // The handle rests at the left end of its slot.
    EXPECT_FLOAT_EQ(handle().x, Trick2AZoom::kRestX);
}

TEST_F(Stage2, TheReleasePointDecides) {
    struct Case {
        float releaseX;
        float handleAfter;  // where the handle is left
        bool opens;
    } cases[] = {
        {430, 192, false},  // exactly on the line: back to rest
        {431, 431, true},
        {300.7f, 192, false},
        {520, 444, true},  // past the right end: the handle stops at 444
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(open(2));
        a = find<Trick2A>();
        zoom = find<Trick2AZoom>();
        openCloseUp();
        h->markLog();
        engine::Vec2 from = handle();
        h->down(from);
        h->step();
        EXPECT_TRUE(zoom->isDragging()) << c.releaseX;
        for (int i = 1; i <= 8; ++i) {
            h->move({from.x + (c.releaseX - from.x) * float(i) / 8, from.y + 30});
            h->step();
        }
        // The handle followed along x only, within its slot.
        EXPECT_FLOAT_EQ(handle().x, std::min(float(int(c.releaseX)), Trick2AZoom::kMaxX))
            << c.releaseX;
        EXPECT_FLOAT_EQ(handle().y, from.y) << c.releaseX;
        h->up({c.releaseX, from.y + 30});
        h->step();
        EXPECT_FALSE(zoom->isDragging());
        EXPECT_FLOAT_EQ(handle().x, c.handleAfter) << c.releaseX;
        EXPECT_EQ(zoom->getOpenBar()->isVisible(), c.opens) << c.releaseX;
        EXPECT_EQ(h->logContains("正解"), c.opens) << c.releaseX;
    }
}

TEST_F(Stage2, TheHandleMovesOnlyWhenGrabbedInTheOpenCloseUp) {
    engine::Vec2 rest = handle();
    // Close-up still hidden: a drag over the handle's place does nothing.
    h->drag(rest, {440, rest.y});
    EXPECT_FLOAT_EQ(handle().x, 192);
    EXPECT_FALSE(zoom->getOpenBar()->isVisible());

    // Open, but the finger starts beside the handle and then crosses it.
    openCloseUp();
    h->drag({rest.x - 80, rest.y}, {440, rest.y}, 12);
    EXPECT_FLOAT_EQ(handle().x, 192);
    EXPECT_FALSE(zoom->getOpenBar()->isVisible());
    EXPECT_FALSE(h->logContains("正解"));
}

TEST_F(Stage2, TheDoorOpensEightTenthsOfASecondAfterTheBolt) {
    openCloseUp();
    engine::Vec2 rest = handle();
    h->down(rest);
    h->step();
    h->move({440, rest.y});
    h->step();
    h->up({440, rest.y});  // solved here
    h->step();
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());  // the cat reacts at once
    h->step(46);
    EXPECT_TRUE(a->getCatDoorSlide()->isVisible());
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());
    EXPECT_TRUE(zoom->isVisible());
    h->step();
    EXPECT_FALSE(a->getCatDoorSlide()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isVisible());
    // The close-up has closed and the room is back.
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_TRUE(ui()->getChangeRoomButton()->isVisible());

    // The door's button went with the bolt's cover: a tap in the doorway is the way out.
    EXPECT_FALSE(a->getCatDoorControl()->isDrawn());
    h->markLog();
    h->tapNode(comm()->getRoomA()->getClearControl());
    EXPECT_EQ(played("sounds/clearDoor.mp3"), 1);
    EXPECT_EQ(data()->getNormalClearStageNo(), 2);
}

}  // namespace
