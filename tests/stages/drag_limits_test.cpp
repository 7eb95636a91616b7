// Everything a finger can drag, pushed to the ends of its travel, stays where a player can see it
// (on the screen, clear of the item bar and the navigation bar) and, where the puzzle lets it be
// moved again, can be picked up again from where it ended.
#include <algorithm>
#include <functional>
#include <vector>

#include "Trick/Trick10.h"
#include "Trick/Trick14.h"
#include "Trick/Trick19.h"
#include "Trick/Trick2.h"
#include "Trick/Trick4.h"
#include "Trick/Trick9.h"
#include "engine/Director.h"
#include "game/StageTestEnv.h"

namespace {

// The bars' edges in design points: the item bar fills the bottom 150, the navigation bar the top
// 100 of the window.
constexpr float kItemBarTop = 150;
constexpr float kNaviBarHeight = 100;

class DragLimits : public StageTestEnv {
  protected:
    template <class T>
    T* layer() const {
        return dynamic_cast<T*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<T*>(n); }));
    }
    /// The picture of a node in world points.
    static engine::Rect box(const engine::Node* n) {
        engine::Size s = n->getContentSize();
        engine::Vec2 a = n->convertToWorldSpace({0, 0}),
                     b = n->convertToWorldSpace({s.width, s.height});
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                            std::abs(b.y - a.y));
    }
    /// The part of the screen between the two bars.
    static engine::Rect playArea() {
        float top = engine::Director::instance().getWinSize().height - kNaviBarHeight;
        return engine::Rect(0, kItemBarTop, 640, top - kItemBarTop);
    }
    static float shownShare(const engine::Rect& r) {
        engine::Rect p = playArea();
        float w = std::min(r.maxX(), p.maxX()) - std::max(r.minX(), p.minX());
        float h = std::min(r.maxY(), p.maxY()) - std::max(r.minY(), p.minY());
        return w > 0 && h > 0 ? (w * h) / (r.size.width * r.size.height) : 0;
    }
    /// Where a finger can touch: the screen, nothing past its edges.
    static engine::Vec2 onScreen(engine::Vec2 p) {
        float top = engine::Director::instance().getWinSize().height;
        return {std::clamp(p.x, 1.0f, 639.0f), std::clamp(p.y, 1.0f, top - 1)};
    }
    /// Points of a node's picture on a 10 x 10 grid, in world points.
    static std::vector<engine::Vec2> samples(const engine::Rect& r) {
        std::vector<engine::Vec2> v;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                v.push_back({r.minX() + r.size.width * (i + 0.5f) / 10,
                             r.minY() + r.size.height * (j + 0.5f) / 10});
        return v;
    }
    using Hidden = std::function<bool(engine::Vec2)>;
    /// The middle of the part of `r` a player sees (between the bars, not hidden).
    static engine::Vec2 seenCentre(const engine::Rect& r, const Hidden& hidden) {
        engine::Vec2 sum{0, 0};
        int n = 0;
        for (engine::Vec2 p : samples(r))
            if (playArea().contains(p) && !hidden(p)) sum = sum + p, ++n;
        return n ? sum * (1.0f / float(n)) : onScreen(r.origin);
    }
    /// A finger pushing `item` in direction `dir` as a player would: put down on the part of it
    /// in sight, moved `step` points a frame (the first move a little further, so that it counts
    /// as a drag) until the item goes no further. Where the screen's edge stops the finger first,
    /// it lets go and takes hold again. The finger stays down at the end; gives where it is.
    engine::Vec2 pushToLimit(const engine::Node* item, engine::Vec2 dir, float step,
                             const Hidden& hidden) {
        engine::Vec2 finger;
        for (int grab = 0; grab < 6; ++grab) {
            if (grab) {
                h->up(finger);
                h->step();
                if (!item->isDrawn()) break;
            }
            finger = seenCentre(box(item), hidden);
            h->down(finger);
            h->step();
            engine::Vec2 start = box(item).origin, before = start;
            bool edge = false;
            for (int still = 0, n = 0; still < 4 && n < 400; ++n) {
                engine::Vec2 next = onScreen(finger + dir * (n ? step : std::max(step, 25.0f)));
                edge = next == finger;
                finger = next;
                h->move(finger);
                h->step();
                engine::Vec2 now = box(item).origin;
                still = now == before ? still + 1 : 0;
                before = now;
            }
            if (!edge || before == start) break;
        }
        return finger;
    }
};

TEST_F(DragLimits, Stage10CatsStayInSightAndCanBePickedUpAgain) {
    ASSERT_TRUE(open(10));
    h->tapNode(ui()->getChangeRoomButton());
    auto* b = layer<Trick10B>();
    ASSERT_TRUE(b);
    const engine::Vec2 far[] = {{-200, -300}, {900, -300}, {-200, 1600},
                                {900, 1600},  {320, -50},  {30, 700}};
    for (int i = 1; i <= 4; ++i) {
        engine::Sprite* cat = b->getCat(i);
        ASSERT_TRUE(cat);
        for (engine::Vec2 to : far) {
            SCOPED_TRACE("cat " + std::to_string(i) + " to " + std::to_string(int(to.x)) + "," +
                         std::to_string(int(to.y)));
            h->drag(cat->getPosition(), to, 20);
            // In sight: wholly between the bars, and at least most of it on the screen (the
            // side stops let a third of a cat past the right edge).
            const engine::Rect r = Trick10B::getCatSpriteRect(cat);
            EXPECT_GE(r.minY(), playArea().minY());
            EXPECT_LE(r.maxY(), playArea().maxY());
            EXPECT_GE(shownShare(r), 0.6f);
            // And it answers the finger again where it lies (each cat is put down on its own
            // spot, so that no other cat lies on top of it).
            engine::Vec2 from = cat->getPosition();
            h->drag(from, {float(100 * i), 400}, 5);
            EXPECT_NE(cat->getPosition(), from);
        }
    }
}

TEST_F(DragLimits, Stage4BossCatStaysInSight) {
    const engine::Vec2 far[] = {{900, -300}, {-200, -300}, {900, 1600}, {-200, 1600}};
    for (engine::Vec2 to : far) {
        SCOPED_TRACE(std::to_string(int(to.x)) + "," + std::to_string(int(to.y)));
        ASSERT_TRUE(open(4));
        auto* a = layer<Trick4A>();
        ASSERT_TRUE(a && a->getBossCat());
        h->drag(a->getBossCat()->getPosition(), to, 20);
        // Walked aside to the right it may stand partly past the edge, but never out of sight.
        EXPECT_GE(shownShare(box(a->getBossCat())), 0.4f);
    }
}

// Every other draggable: stage 2's bolt handle, stage 9's iron door, stage 14's window and
// stage 19's fuse, each pushed as far as it goes every way it moves. Held there, some of it is
// still in sight. Let go, wherever it comes to rest lies in sight, but for what the room
// itself hides (the wall the window slides into, the ceiling the fuse hangs from), and a finger
// can take hold of it and move it again.
TEST_F(DragLimits, EveryDraggableStaysInSightAtItsLimits) {
    struct Case {
        int stage;
        const char* what;
        std::function<engine::Node*()> reach;  // shows it; gives the draggable
        Hidden hidden;                         // where the room itself may hide part of it
        engine::Vec2 dir;
        float step;  // finger travel per move event that keeps up with it
    };
    auto bolt = [this]() -> engine::Node* {
        h->tapNode(layer<Trick2A>()->getCatDoorControl());
        return layer<Trick2AZoom>()->getArrow();
    };
    auto door = [this]() -> engine::Node* {
        h->tapNode(layer<Trick9A>()->getZoomControl());
        return layer<Trick9AZoom>()->getIronDoor();
    };
    auto window = [this]() -> engine::Node* {
        h->tapNode(ui()->getChangeRoomButton());
        return layer<Trick14B>()->getWindow();
    };
    auto fuse = [this]() -> engine::Node* { return layer<Trick19A>()->getRope(); };
    Hidden nothing = [](engine::Vec2) { return false; };
    // Into the wall: right of the pocket's front, over its height.
    Hidden wall = [this](engine::Vec2 p) {
        const Trick14B* b = layer<Trick14B>();
        engine::Rect front = b && b->getPocket() ? box(b->getPocket()) : engine::Rect();
        return b && b->getPocket() && b->getPocket()->isDrawn() && p.x >= front.minX() &&
               p.y >= front.minY() && p.y <= front.maxY();
    };
    Hidden ceiling = [](engine::Vec2 p) { return p.y >= playArea().maxY(); };
    const Case cases[] = {
        {2, "bolt handle", bolt, nothing, {1, 0}, 8}, {2, "bolt handle", bolt, nothing, {-1, 0}, 8},
        {9, "iron door", door, nothing, {1, 0}, 3},   {9, "iron door", door, nothing, {-1, 0}, 3},
        {9, "iron door", door, nothing, {0, 1}, 3},   {9, "iron door", door, nothing, {0, -1}, 3},
        {14, "window", window, wall, {1, 0}, 6},      {14, "window", window, wall, {-1, 0}, 6},
        {19, "fuse", fuse, ceiling, {0, -1}, 10},     {19, "fuse", fuse, ceiling, {0, 1}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " " + c.what + " pushed " +
                     std::to_string(int(c.dir.x)) + "," + std::to_string(int(c.dir.y)));
        ASSERT_TRUE(open(c.stage));
        engine::Node* item = c.reach();
        ASSERT_TRUE(item && item->isDrawn());
        auto seenShare = [&](const engine::Rect& r) {
            int n = 0;
            for (engine::Vec2 p : samples(r)) n += playArea().contains(p) && !c.hidden(p);
            return float(n) / 100;
        };
        engine::Vec2 finger = pushToLimit(item, c.dir, c.step, c.hidden);
        const engine::Rect held = box(item);
        // Held there, it may have slid far aside (the iron door goes nine tenths of the way out
        // of its doorway), but never wholly out of sight.
        EXPECT_GT(seenShare(held), 0.0f) << "held at " << held.minX() << "," << held.minY();
        h->up(finger);
        h->step(120);
        if (!item->isDrawn()) continue;  // pushed the right way: the puzzle moved on
        const engine::Rect rest = box(item);
        int cut = 0;
        for (engine::Vec2 p : samples(rest)) cut += !c.hidden(p) && !playArea().contains(p);
        EXPECT_EQ(cut, 0) << "hundredths of it cut off by a bar or the screen's edge at rest, at "
                          << rest.minX() << "," << rest.minY();
        // And it answers a finger again, either way along its track.
        for (float sign : {-1.0f, 1.0f}) {
            engine::Vec2 at = seenCentre(box(item), c.hidden);
            engine::Rect before = box(item);
            h->down(at);
            h->step();
            for (int n = 0; n < 3; ++n) {
                at = onScreen(at + c.dir * sign * (n ? c.step : 25));
                h->move(at);
                h->step();
            }
            bool moved = !(box(item).origin == before.origin);
            h->up(at);
            h->step(120);
            if (moved) break;
            EXPECT_NE(sign, 1.0f) << "cannot be moved from where it came to rest";
        }
    }
}

}  // namespace
