// Nodes: drawing order, transforms and hit tests, visibility, opacity, enter/exit order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/FakeBackend.h"
#include "engine/Layer.h"
#include "support/Harness.h"

namespace {

using engine::Node;
using engine::Vec2;

// Returns the tags in the order getChildren() yields them, so a test can compare the whole drawing
// order with one list.
std::vector<int> tagsOf(const Node* n) {
    std::vector<int> out;
    for (Node* c : n->getChildren()) out.push_back(c->getTag());
    return out;
}

TEST(NodeTree, ChildrenSortByZThenArrival) {
    testsupport::Harness h;
    auto* parent = Node::create();
    // The index doubles as the tag, so tag 3 has z 2. Sorted, z -1 holds tags 1 and 4, z 0 holds 0
    // and 2, and z 2 holds 3; equal values keep the order in which they were added.
    const int z[] = {0, -1, 0, 2, -1};
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create(), z[i], i);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 0, 2, 3}));

    parent->getChildByTag(0)->setZOrder(5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 2, 3, 0}));
    // The list now reads 1, 4, 2, 3, 0. A stable sort of it as it stands would put tag 0 after tag
    // 2; getting it back in front needs an arrival order that is stored apart from the current
    // positions.
    parent->getChildByTag(0)->setZOrder(0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 4, 0, 2, 3}))
        << "arrival order is kept, not the order of the last z change";

    parent->removeChildByTag(4);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
}

TEST(NodeTree, ChildWithAParentOrAnAncestorIsRefused) {
    testsupport::Harness h;
    auto* a = Node::create();
    auto* b = Node::create();
    auto* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    a->addChild(c);  // already has a parent
    c->addChild(a);  // would make a loop
    // Both refused calls must leave the tree as it was: b is still the single child of a, and c
    // still hangs under b.
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(c->getParent(), b);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_TRUE(h.logContains("already has a parent"));
}

TEST(NodeGeometry, TransformsAndHitTests) {
    testsupport::Harness h;
    struct Case {
        const char* what;
        Vec2 pos, anchor;
        bool ignoreAnchor;
        float scale, rotation;
        Vec2 localCorner, worldCorner;  // where a content corner lands
        Vec2 inside, outside;           // world points
    };
    // Every row places the same 100 by 50 node. With a centred anchor, corner (0, 0) is (-50, -25)
    // from the anchor and lands on (150, 275). Scale 2 doubles that offset to (-100, -50), giving
    // (100, 250). A clockwise quarter turn changes it to (-25, 50), giving (175, 350).
    const Case cases[] = {
        {"anchor at the centre",
         {200, 300},
         {0.5f, 0.5f},
         false,
         1,
         0,
         {0, 0},
         {150, 275},
         {249, 324},
         {251, 300}},
        {"lower-left anchor",
         {200, 300},
         {0, 0},
         false,
         1,
         0,
         {100, 50},
         {300, 350},
         {201, 301},
         {199, 300}},
        {"anchor ignored for placement",
         {200, 300},
         {0.5f, 0.5f},
         true,
         1,
         0,
         {0, 0},
         {200, 300},
         {201, 301},
         {199, 300}},
        {"scaled about the anchor",
         {200, 300},
         {0.5f, 0.5f},
         false,
         2,
         0,
         {0, 0},
         {100, 250},
         {110, 260},
         {90, 300}},
        {"turned 90 degrees clockwise",
         {200, 300},
         {0.5f, 0.5f},
         false,
         1,
         90,
         {0, 0},
         {175, 350},
         {200, 340},
         {240, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The node gets no parent, so its position is already in world coordinates.
        auto* n = Node::create();
        n->setContentSize({100, 50});
        n->setAnchorPoint(c.anchor);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        n->setPosition(c.pos);
        n->setScale(c.scale);
        n->setRotation(c.rotation);
        Vec2 w = n->convertToWorldSpace(c.localCorner);
        EXPECT_NEAR(w.x, c.worldCorner.x, 1e-3);
        EXPECT_NEAR(w.y, c.worldCorner.y, 1e-3);
        // Mapping the world point back must return the starting corner, which checks the inverse
        // transform against the forward one.
        Vec2 back = n->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, c.localCorner.x, 1e-3);
        EXPECT_NEAR(back.y, c.localCorner.y, 1e-3);
        EXPECT_TRUE(n->hitTest(c.inside));
        // In the turned row the box covers x 175 to 225 and y 250 to 350. The outside point (240,
        // 300) would lie inside the unturned box, and the inside point (200, 340) would lie
        // outside it, so a hit test that ignored rotation would fail both checks.
        EXPECT_FALSE(n->hitTest(c.outside));
    }
}

TEST(NodeGeometry, NestedTransformsBoundingBoxAndCollapsedScale) {
    testsupport::Harness h;
    auto* parent = Node::create();
    parent->setPosition(10, 10);
    parent->setScale(2);
    auto* child = Node::create();
    child->setPosition(5, 5);
    child->setContentSize({10, 10});
    parent->addChild(child);
    // The parent's transform is applied after the child's: 10 + 2 * (5 + 0) = 20, and for the far
    // corner 10 + 2 * (5 + 10) = 40.
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), Vec2(20, 20));
    EXPECT_EQ(child->convertToWorldSpace({10, 10}), Vec2(40, 40));
    EXPECT_TRUE(child->hitTest({39, 39}));
    // World x 41 is local x (41 - 10) / 2 - 5 = 10.5, just past the child's width of 10, while 39
    // in the check before is local 9.5.
    EXPECT_FALSE(child->hitTest({41, 30}));

    auto* turned = Node::create();
    turned->setContentSize({100, 50});
    turned->setAnchorPoint({0.5f, 0.5f});
    turned->setPosition(200, 300);
    turned->setRotation(90);
    // The bounding box is in the parent's space and encloses the turned shape, so width and height
    // swap: 50 by 100 around (200, 300).
    engine::Rect bb = turned->getBoundingBox();
    EXPECT_NEAR(bb.minX(), 175, 1e-3);
    EXPECT_NEAR(bb.maxY(), 350, 1e-3);
    EXPECT_NEAR(bb.size.width, 50, 1e-3);
    EXPECT_NEAR(bb.size.height, 100, 1e-3);

    // A zero scale has no inverse transform. The tested point (20, 20) is where the whole child
    // collapses to, so even an exact match must count as a miss.
    child->setScale(0);
    EXPECT_FALSE(child->hitTest({20, 20})) << "a node scaled to nothing cannot be hit";
}

// ---------------------------------------------------------------- drawing

class Drawing : public ::testing::Test {
  protected:
    // The harness keeps working with this backend, so backend is declared before h: members are
    // built in order and destroyed in reverse.
    Drawing() : h(&backend) {}
    void SetUp() override { h.run(engine::Scene::create()); }
    // Clears the earlier records first, so the result counts the draws of one frame. The records
    // stay in backend.draws for the test to inspect until the next call.
    size_t drawsInOneFrame() {
        backend.clearRecords();
        h.step();
        return backend.draws.size();
    }
    enginetest::FakeBackend backend;
    testsupport::Harness h;
};

TEST_F(Drawing, NothingUnderAHiddenAncestorIsDrawn) {
    auto* outer = Node::create();
    auto* inner = Node::create();
    auto* box = engine::ColorLayer::create({255, 0, 0, 255}, 10, 10);
    h.scene()->addChild(outer);
    outer->addChild(inner);
    inner->addChild(box);
    // The two plain nodes add no draws of their own; the single one comes from the colour layer.
    EXPECT_EQ(drawsInOneFrame(), 1u);

    outer->setVisible(false);
    EXPECT_EQ(drawsInOneFrame(), 0u);
    // isDrawn() takes the ancestors into account, whereas isVisible() reports the node's own flag.
    EXPECT_FALSE(box->isDrawn());
    EXPECT_TRUE(box->isVisible()) << "its own flag is untouched";

    outer->setVisible(true);
    box->setVisible(false);
    EXPECT_EQ(drawsInOneFrame(), 0u);
    box->setVisible(true);
    // Asked before another frame has run, so the answer must follow the flags as they are now and
    // not what the last frame drew.
    EXPECT_TRUE(box->isDrawn(true));
    EXPECT_EQ(drawsInOneFrame(), 1u);
}

TEST_F(Drawing, ChildrenDrawBehindOrInFrontByZ) {
    // The red channel serves as an identity mark that can be read back from the vertices.
    auto* back = engine::ColorLayer::create({1, 0, 0, 255}, 10, 10);
    auto* mid = engine::ColorLayer::create({2, 0, 0, 255}, 10, 10);
    auto* front = engine::ColorLayer::create({3, 0, 0, 255}, 10, 10);
    h.scene()->addChild(mid);
    // The front child is added before the back one, so arrival order alone would give the wrong
    // result. A negative z goes before the parent's own drawing, a positive one after it.
    mid->addChild(front, 1);
    mid->addChild(back, -1);
    ASSERT_EQ(drawsInOneFrame(), 3u);
    EXPECT_EQ(backend.draws[0].vertices[0].color.r, 1);
    EXPECT_EQ(backend.draws[1].vertices[0].color.r, 2);
    EXPECT_EQ(backend.draws[2].vertices[0].color.r, 3);
}

TEST_F(Drawing, OpacityMultipliesDownOnlyWithCascade) {
    auto* parent = engine::ColorLayer::create({0, 0, 0, 128}, 10, 10);
    auto* child = engine::ColorLayer::create({0, 0, 255, 200}, 10, 10);
    h.scene()->addChild(parent);
    parent->addChild(child);
    ASSERT_EQ(drawsInOneFrame(), 2u);
    EXPECT_EQ(backend.draws[0].vertices[0].color.a, 128);
    EXPECT_EQ(backend.draws[1].vertices[0].color.a, 200) << "cascade is off by default";

    // The flag is set on the parent alone; the child needs no setting of its own to be dimmed.
    parent->setCascadeOpacityEnabled(true);
    ASSERT_EQ(drawsInOneFrame(), 2u);
    EXPECT_EQ(backend.draws[1].vertices[0].color.a, 100);  // 200 * 128 / 255, rounded
    // Cascading changes alpha and leaves the colour channels as they were.
    EXPECT_EQ(backend.draws[1].vertices[0].color.b, 255);
}

TEST_F(Drawing, DesignPointsMapToFramePixels) {
    // The backend and the director each hold a frame size, so both are given the same one.
    backend.setFrameSize(1280, 2272);
    h.director().setFrameSize(1280, 2272);
    auto* box = engine::ColorLayer::create({0, 0, 0, 255}, 100, 50);
    box->setPosition(10, 20);
    h.scene()->addChild(box);
    ASSERT_EQ(drawsInOneFrame(), 1u);
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // Taking the extremes over all vertices keeps the checks independent of the order in which the
    // corners are emitted.
    for (auto& v : backend.draws[0].vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // One design point covers two pixels here: x runs from 10 * 2 = 20 to (10 + 100) * 2 = 220.
    // The box's lower edge is 20 * 2 = 40 pixels above the frame's bottom and its upper edge (20 +
    // 50) * 2 = 140.
    EXPECT_FLOAT_EQ(minX, 20);
    EXPECT_FLOAT_EQ(maxX, 220);
    EXPECT_FLOAT_EQ(maxY, 2272 - 40) << "y flips: the bottom of the design is the last pixel row";
    EXPECT_FLOAT_EQ(minY, 2272 - 140);
}

// ---------------------------------------------------------------- enter and exit

struct Tracer : Node {
    // The event list is borrowed, so it must live longer than the node, which still writes to it
    // while leaving the stage.
    static Tracer* create(std::string n, std::vector<std::string>* ev) {
        auto* t = engine::make<Tracer>();
        t->name = std::move(n);
        t->ev = ev;
        return t;
    }
    // Logs before calling the base, because the base call passes the event on to the children; the
    // other way round the child would be listed first.
    void onEnter() override {
        ev->push_back(name + " enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        ev->push_back(name + " ready");
        Node::onEnterTransitionDidFinish();
    }
    // Here the base call comes first, so the children have logged their exits before this node
    // does.
    void onExit() override {
        Node::onExit();
        ev->push_back(name + " exit");
    }
    std::string name;
    std::vector<std::string>* ev = nullptr;
};

TEST(NodeLifeCycle, ParentsEnterFirstAndLeaveLast) {
    std::vector<std::string> ev;  // outlives the harness
    testsupport::Harness h;
    h.run(engine::Scene::create());
    auto* p = Tracer::create("p", &ev);
    p->addChild(Tracer::create("c", &ev));
    EXPECT_TRUE(ev.empty()) << "nothing happens off stage";
    h.scene()->addChild(p);
    // Because the scene is already running, both passes happen inside addChild. The enter pass
    // covers the whole subtree before the ready pass begins.
    EXPECT_EQ(ev, (std::vector<std::string>{"p enter", "c enter", "p ready", "c ready"}));
    EXPECT_TRUE(p->isRunning());
    ev.clear();
    p->removeFromParent();
    EXPECT_EQ(ev, (std::vector<std::string>{"c exit", "p exit"}));
}

TEST(NodeLifeCycle, RemoveAllChildrenLetsEveryChildGo) {
    std::vector<std::string> ev;  // outlives the harness
    testsupport::Harness h;
    h.run(engine::Scene::create());
    // Taken once the scene is running, so the three tracers are the one expected difference.
    const long before = engine::Ref::liveCount();
    for (int i = 0; i < 3; ++i) h.scene()->addChild(Tracer::create(std::to_string(i), &ev));
    h.step();
    EXPECT_EQ(engine::Ref::liveCount(), before + 3);
    h.scene()->removeAllChildren();
    // The count falls back without another step, which shows that the scene held the last
    // references after the frame above.
    EXPECT_EQ(engine::Ref::liveCount(), before);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "1 exit"), 1);
}

}  // namespace
