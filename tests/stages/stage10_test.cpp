// Stage 10: dragging the kittens (limits, snapping onto a feeding place, leaving it), the check
// of who eats what on every lift, the keyhole unlocked at once, and touches that must not move
// a kitten.
#include <utility>
#include <vector>

#include "RoomA.h"
#include "RoomB.h"
#include "Trick/Trick10.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

class Stage10 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(enter());
    }
    bool enter() {
        if (!open(10)) return false;
        a = find<Trick10A>(comm());
        b = find<Trick10B>(comm());
        if (!a || !b || !a->getCatKeyHoleControl() || !a->getCatDoorKeyhole()) return false;
        for (int i = 1; i <= 4; ++i)
            if (!b->getCat(i) || !b->getEsaPos(i)) return false;
        return true;
    }
    template <class T>
    static T* find(engine::Node* root) {
        return dynamic_cast<T*>(testsupport::Harness::find(
            root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    static std::string frameOf(engine::Sprite* s) {
        return s && s->getSpriteFrame() ? s->getSpriteFrame()->name() : "";
    }
    void toRoomB() { comm()->changeShowRoom(2); }
    engine::Vec2 cat(int n) const { return b->getCat(n)->getPosition(); }
    engine::Vec2 place(int n) const { return b->getEsaPos(n)->getPosition(); }
    /// Drags cat n from where it is to `to` in small moves.
    void drag(int n, engine::Vec2 to) { h->drag(cat(n), to, 12); }
    bool unlocked() const {
        return a->getCatKeyHoleControl()->getTag() == 1 &&
               frameOf(a->getCatDoorKeyhole()) == "room_a_key2.png";
    }

    Trick10A* a = nullptr;
    Trick10B* b = nullptr;
};

TEST_F(Stage10, EveryKittenAtItsFoodUnlocksTheKeyholeAtOnce) {
    // cat -> feeding place (1 fish, 2 milk, 3 chicken, 4 fish)
    using Plan = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        Plan plan;
        bool unlocks;
    } cases[] = {
        {"grey and black at the two fish", {{1, 3}, {4, 2}, {2, 1}, {3, 4}}, true},
        {"the fish the other way round", {{1, 3}, {4, 2}, {2, 4}, {3, 1}}, true},
        {"both at the same fish", {{1, 3}, {4, 2}, {2, 1}, {3, 1}}, true},
        {"ginger and white swapped", {{1, 2}, {4, 3}, {2, 1}, {3, 4}}, false},
        {"white left on the bench", {{1, 3}, {2, 1}, {3, 4}}, false},
        {"ginger at the fish", {{1, 1}, {4, 2}, {2, 4}, {3, 3}}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(enter()) << c.what;
        toRoomB();
        int meows = played("sounds/catVoiceSe.mp3");
        for (auto [n, p] : c.plan) {
            drag(n, place(p));
            EXPECT_EQ(cat(n), place(p)) << c.what << ": cat " << n;
            EXPECT_EQ(b->getCat(n)->getTag(), Trick10B::kFood[p - 1]) << c.what << ": cat " << n;
        }
        EXPECT_EQ(b->isSolved(), c.unlocks) << c.what;
        EXPECT_EQ(unlocked(), c.unlocks) << c.what;
        EXPECT_EQ(played("sounds/catVoiceSe.mp3") - meows, c.unlocks ? 1 : 0) << c.what;
        EXPECT_EQ(comm()->getActionBubble()->isVisible(), c.unlocks) << c.what;
        // The door itself stays shut until the keyhole is touched.
        EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor1.png") << c.what;
        EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible()) << c.what;
    }
}

TEST_F(Stage10, AKittenLeavesItsFoodWhenPickedUpAndSnapsOnlyOntoAPlace) {
    toRoomB();
    drag(2, place(1));
    ASSERT_EQ(b->getCat(2)->getTag(), 1);
    // Picked up again: it has left its food while it is held.
    engine::Vec2 at = cat(2);
    h->down(at);
    h->step();
    EXPECT_TRUE(b->isDragging(2));
    EXPECT_EQ(b->getCat(2)->getTag(), 0);
    // Dropped between the places (mid-way up the wall, away from every mat): it stays there.
    engine::Vec2 gap{320, 420};
    for (int i = 1; i <= 10; ++i) {
        h->move(at + (gap - at) * (float(i) / 10));
        h->step();
    }
    h->up(gap);
    h->step();
    EXPECT_EQ(cat(2), gap);
    EXPECT_EQ(b->getCat(2)->getTag(), 0);
    EXPECT_FALSE(b->isDragging(2));
    // Dropped overlapping a mat's edge: it snaps onto the mat's middle.
    engine::Vec2 edge = place(3) + engine::Vec2{60, 30};
    drag(2, edge);
    EXPECT_EQ(cat(2), place(3));
    EXPECT_EQ(b->getCat(2)->getTag(), 3);
}

TEST_F(Stage10, AKittenStaysWithinTheRoomAndTheFirstKittensReach) {
    toRoomB();
    float start = cat(1).y;
    EXPECT_FLOAT_EQ(b->getTopLimit(), start + 50);
    EXPECT_FLOAT_EQ(b->getBottomLimit(), start - 400);
    struct Case {
        engine::Vec2 to;
        engine::Vec2 lands;
    } cases[] = {
        {{-40, 300}, {30, 300}},
        {{700.4f, 300}, {630, 300}},
        {{300, 2000}, {300, float(int(start + 50))}},
        {{300, -100}, {300, float(int(start - 400))}},
        {{250.7f, 333.9f}, {250, 333}},  // cut to whole points
    };
    for (const Case& c : cases) {
        engine::Vec2 from = cat(1);
        h->down(from);
        h->step();
        h->move(c.to);
        h->step();
        EXPECT_EQ(cat(1), c.lands) << c.to.x << "," << c.to.y;
        h->up(c.to);
        h->step();
        b->getCat(1)->setPosition(110, start);  // back on the bench
    }
}

TEST_F(Stage10, KittensOutOfSightCannotBeMoved) {
    // The black kitten's spot is bare wall in room A, so nothing there takes the touch first.
    engine::Vec2 from = cat(3);
    // Room A is shown: the same drag starts nothing.
    drag(3, place(3));
    EXPECT_EQ(cat(3), from);
    EXPECT_FALSE(b->isDragging(3));
    // Room B with a close-up open over its main view: nothing either.
    toRoomB();
    comm()->getRoomB()->getMainView()->setVisible(false);
    h->drag(from, place(3), 12);
    EXPECT_EQ(cat(3), from);
    comm()->getRoomB()->getMainView()->setVisible(true);
    drag(3, place(3));
    EXPECT_EQ(cat(3), place(3));
}

TEST_F(Stage10, TheKeyholeOpensTheDoorOnlyOnceUnlocked) {
    engine::ControlButton* keyhole = a->getCatKeyHoleControl();
    ASSERT_NE(keyhole->getTag(), 1);
    h->tapNode(keyhole);
    EXPECT_EQ(played("sounds/lockSe.mp3"), 1);
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 0);
    EXPECT_TRUE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());

    toRoomB();
    for (auto [n, p] : {std::pair{1, 3}, {4, 2}, {2, 1}, {3, 4}}) drag(n, place(p));
    ASSERT_TRUE(unlocked());
    // Solved once: taking a kitten away and back again changes nothing.
    drag(4, {320, 420});
    EXPECT_TRUE(unlocked());
    drag(4, place(2));
    EXPECT_EQ(played("sounds/catVoiceSe.mp3"), 1);

    comm()->changeShowRoom(1);
    h->tapNode(keyhole);
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isVisible());
    h->tapNode(comm()->getRoomA()->getClearControl());
    EXPECT_EQ(data()->getNormalClearStageNo(), 10);
}

TEST_F(Stage10, RoomBWithoutItsRoomALayerStillFeedsTheKittens) {
    // The report to room A is skipped when room B has no room-A layer to tell.
    b->setADelegate(nullptr);
    toRoomB();
    for (auto [n, p] : {std::pair{1, 3}, {4, 2}, {2, 1}, {3, 4}}) drag(n, place(p));
    EXPECT_TRUE(b->isSolved());
    EXPECT_EQ(played("sounds/catVoiceSe.mp3"), 1);
    EXPECT_FALSE(unlocked());
}

}  // namespace
