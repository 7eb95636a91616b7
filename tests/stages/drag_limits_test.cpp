// Everything a finger can drag, pushed to the ends of its travel, stays where a player can see it
// (on the screen, clear of the item bar and the navigation bar) and, where the puzzle lets it be
// moved again, can be picked up again from where it ended.
#include <functional>

#include "Trick/Trick10.h"
#include "Trick/Trick4.h"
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

}  // namespace
