// Menus and control buttons: which touches they take, when they fire.
#include <string>
#include <vector>

#include "DrawingFixture.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"

using namespace engine;
using enginetest::DrawingTest;

namespace {

// A plain layer below the menus (priority 0) that records which touches reach it.
class Recorder : public Layer {
  public:
    static Recorder* create() { return make<Recorder>(); }
    bool init() override {
        setTouchEnabled(true);
        return true;
    }
    // Returning true claims the touch, so `began` rises once for a touch that no menu or button
    // above took. Tests read it as the number of touches that fell through.
    bool onTouchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

struct Step {
    char kind;  // 'd' down, 'm' move, 'u' up, 'c' cancel
    Vec2 at;
};

// Each step uses touch id 1, so one gesture may be split over several calls: a test can press in
// one call, check the state while the finger is down, and lift in a later call. A gesture left
// without 'u' or 'c' would stay open in the dispatcher, which is a singleton. A kind outside the
// four letters is skipped.
void play(const std::vector<Step>& steps) {
    auto& t = TouchDispatcher::instance();
    for (const Step& s : steps) {
        switch (s.kind) {
            case 'd':
                t.touchBegan(1, s.at);
                break;
            case 'm':
                t.touchMoved(1, s.at);
                break;
            case 'u':
                t.touchEnded(1, s.at);
                break;
            case 'c':
                t.touchCancelled(1, s.at);
                break;
        }
    }
}

// Puts the menu and the recorder into one running scene. Each item reports its index in `fired`,
// so a test can tell which item fired, how often and in what order, while `below` shows whether
// the touch was swallowed.
class MenuTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        scene = runScene();
        below = Recorder::create();
        scene->addChild(below);
        menu = Menu::create();
        menu->setPosition(320, 500);
        // Two 40x20 point items, 10 points apart, centred on the menu: x 275..315 and 325..365.
        for (int i = 0; i < 2; ++i) {
            // The textures are 80x40 pixels and the items 40x20 points, so two pixels make one
            // point here. The index is captured by value because `i` is gone by the time an item
            // fires.
            auto* item = MenuItem::create(Sprite::createWithTexture(makeTexture(80, 40)),
                                          Sprite::createWithTexture(makeTexture(80, 40)), nullptr,
                                          [this, i](Ref*) { fired.push_back(i); });
            menu->addChild(item);
            items.push_back(item);
        }
        // Aligning comes after both items are added, since their widths decide the positions. The
        // row is 40 + 10 + 40 = 90 points wide and runs from -45 to 45, which puts the centres at
        // -25 and 25 relative to the menu.
        menu->alignItemsHorizontallyWithPadding(10);
        scene->addChild(menu);
    }

    // Plain pointers that keep nothing alive. The scene holds the menu as its child, so once a
    // test removes the menu, neither `menu` nor `items` may be used again.
    Scene* scene = nullptr;
    Recorder* below = nullptr;
    Menu* menu = nullptr;
    std::vector<MenuItem*> items;
    std::vector<int> fired;
};

// Scene positions: the menu's x of 320 minus or plus 25 gives the item centres 295 and 345. The
// outside point is 200 points above the row, far beyond the items' half height of 10.
const Vec2 kOnFirst{295, 500}, kOnSecond{345, 500}, kOutside{320, 700};

TEST_F(MenuTest, ItemsAreLaidOutInARowAroundTheMenuOrigin) {
    EXPECT_EQ(items[0]->getPosition(), Vec2(-25, 0));
    EXPECT_EQ(items[1]->getPosition(), Vec2(25, 0));
}

TEST_F(MenuTest, FiresOnlyWhenTheFingerLiftsOverThePressedItem) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> fired;
        int reachedBelow;  // touches that fell through to the layer underneath
    };
    const std::vector<Case> cases = {
        {"tap", {{'d', kOnFirst}, {'u', kOnFirst}}, {0}, 0},
        {"small wobble on the item",
         {{'d', kOnFirst}, {'m', {300, 505}}, {'u', {300, 505}}},
         {0},
         0},
        {"slides off and lifts outside",
         {{'d', kOnFirst}, {'m', kOutside}, {'u', kOutside}},
         {},
         0},
        {"slides off and back",
         {{'d', kOnFirst}, {'m', kOutside}, {'m', kOnFirst}, {'u', kOnFirst}},
         {0},
         0},
        {"slides onto the other item",
         {{'d', kOnFirst}, {'m', kOnSecond}, {'u', kOnSecond}},
         {},
         0},
        {"begins outside, slides onto an item",
         {{'d', kOutside}, {'m', kOnFirst}, {'u', kOnFirst}},
         {},
         1},
        {"cancelled", {{'d', kOnSecond}, {'c', kOnSecond}}, {}, 0},
    };
    // The cases share one menu, so the records are reset before each. The selection checks at the
    // end also make sure that a case does not hand a pressed item on to the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        below->began = 0;
        play(c.steps);
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(below->began, c.reachedBelow) << "a claimed touch is swallowed";
        EXPECT_FALSE(items[0]->isSelected());
        EXPECT_FALSE(items[1]->isSelected());
    }
}

TEST_F(MenuTest, PressedItemShowsSelectedOnlyWhileTheFingerIsOverIt) {
    // The gesture is spread over four calls so that the item can be examined between the steps.
    // The last call lifts the finger over the second item, which closes the touch before the
    // fixture goes away.
    play({{'d', kOnFirst}});
    EXPECT_TRUE(items[0]->isSelected());
    EXPECT_TRUE(items[0]->getSelectedImage()->isVisible());
    EXPECT_FALSE(items[0]->getNormalImage()->isVisible());
    play({{'m', kOutside}});
    EXPECT_FALSE(items[0]->isSelected());
    EXPECT_TRUE(items[0]->getNormalImage()->isVisible());
    play({{'m', kOnSecond}});
    EXPECT_FALSE(items[1]->isSelected()) << "only the pressed item lights up";
    play({{'u', kOnSecond}});
}

TEST_F(MenuTest, DisabledOrUndrawnItemsDoNotTakeTheTouch) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each gets both
        // the menu and the item, so a single table covers switching off either level.
        void (*setup)(Menu*, MenuItem*);
    };
    const Case cases[] = {
        {"item disabled", [](Menu*, MenuItem* i) { i->setEnabled(false); }},
        {"item hidden", [](Menu*, MenuItem* i) { i->setVisible(false); }},
        {"menu hidden", [](Menu* m, MenuItem*) { m->setVisible(false); }},
        {"menu disabled", [](Menu* m, MenuItem*) { m->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup(menu, items[0]);
        fired.clear();
        below->began = 0;
        tap(kOnFirst);
        EXPECT_TRUE(fired.empty());
        EXPECT_EQ(below->began, 1) << "not claimed: the touch goes on to the layer underneath";
        // All four switches are put back, whichever one the case changed, so the next case starts
        // with just its own change in effect.
        items[0]->setEnabled(true);
        items[0]->setVisible(true);
        menu->setVisible(true);
        menu->setEnabled(true);
    }
    // Activating directly goes round the touch path and so checks the item's own enabled test.
    // `fired` was cleared in the last case and nothing fired since, so the single 0 comes from
    // this call, and the second call must leave it at one entry.
    items[0]->activate();
    EXPECT_EQ(fired, std::vector<int>{0});
    items[0]->setEnabled(false);
    items[0]->activate();
    EXPECT_EQ(fired, std::vector<int>{0}) << "a disabled item does nothing even when activated";
}

TEST_F(MenuTest, MenuOutsideTheRunningSceneTakesNothing) {
    menu->removeFromParent();
    tap(kOnFirst);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(below->began, 1);
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    // This replaces the fixture's callback for the first item. The value 9 cannot be mistaken for
    // an item index, which is 0 or 1. The callback touches nothing after the removal.
    items[0]->setCallback([this](Ref*) {
        fired.push_back(9);
        menu->removeFromParent();  // the last reference: the menu goes while it handles the touch
    });
    tap(kOnFirst);
    EXPECT_EQ(fired, std::vector<int>{9});
    // The first tap was claimed by the menu and never reached the recorder. The count of 1
    // therefore comes from this second tap at the same spot, which now finds no menu in the way.
    tap(kOnFirst);
    EXPECT_EQ(below->began, 1);
}

// ---------------------------------------------------------------- ControlButton

class ButtonTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        scene = runScene();
        below = Recorder::create();
        scene->addChild(below);
        // Both textures have the same size but separate handles, so the drawing test can tell
        // which background was drawn by its texture alone.
        normal = makeTexture(40, 40);
        lit = makeTexture(40, 40);
        button = ControlButton::create(
            NineSlice::create(SpriteFrame::createWithTexture(normal, "up.png")));
        button->setBackgroundForState(
            NineSlice::create(SpriteFrame::createWithTexture(lit, "down.png")),
            ControlState::Highlighted);
        button->setPreferredSize({100, 50});  // x 150..250, y 375..425
        button->setPosition(200, 400);
        button->setTouchUpInside([this](Ref* sender) {
            // The callback runs later, on a touch, when `button` has long been assigned. It must
            // be handed the button itself as the sender.
            EXPECT_EQ(sender, button);
            ++fired;
        });
        scene->addChild(button);
    }
    Scene* scene = nullptr;
    Recorder* below = nullptr;
    Texture *normal = nullptr, *lit = nullptr;
    ControlButton* button = nullptr;
    int fired = 0;
};

TEST_F(ButtonTest, FiresTouchUpInsideOnlyInside) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int fired, reachedBelow;
    };
    // The button spans 150 to 250 by 375 to 425, so (249, 424) is one point inside two edges. In
    // "out and back in" no move brings the finger back: the last move was outside and the lift is
    // at (210, 410), so the position of the lift itself must decide whether it fires.
    const std::vector<Case> cases = {
        {"tap", {{'d', {200, 400}}, {'u', {200, 400}}}, 1, 0},
        {"lift near the edge, inside",
         {{'d', {200, 400}}, {'m', {249, 424}}, {'u', {249, 424}}},
         1,
         0},
        {"lift outside", {{'d', {200, 400}}, {'m', {300, 400}}, {'u', {300, 400}}}, 0, 0},
        {"out and back in", {{'d', {200, 400}}, {'m', {300, 400}}, {'u', {210, 410}}}, 1, 0},
        {"begins outside", {{'d', {300, 400}}, {'m', {200, 400}}, {'u', {200, 400}}}, 0, 1},
        {"cancelled", {{'d', {200, 400}}, {'c', {200, 400}}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired = 0;
        below->began = 0;
        play(c.steps);
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(below->began, c.reachedBelow);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ButtonTest, PressShowsTheHighlightedBackgroundZoomed) {
    drawFrame();
    // An assertion that ends the test, because the next check reads the first draw and would index
    // into an empty list.
    ASSERT_FALSE(fake.draws.empty());
    EXPECT_EQ(fake.draws[0].texture, normal->handle());
    EXPECT_EQ(button->frameName(), "up.png");
    // Measures the drawn width as the spread of x over the vertices recorded by the fake. The
    // start values lie far outside the screen, so the first vertex replaces both. It relies on
    // each frame starting a new record: otherwise the 110 of the zoomed frame would still show in
    // the 100 expected after it.
    auto width = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (auto& v : fake.allVertices()) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
        return hi - lo;
    };
    EXPECT_NEAR(width(), 100, 1e-3);

    play({{'d', {200, 400}}});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->frameName(), "down.png");
    drawFrame();
    EXPECT_FALSE(fake.drawsWith(lit->handle()).empty());
    EXPECT_TRUE(fake.drawsWith(normal->handle()).empty());
    EXPECT_NEAR(width(), 110, 1e-3) << "drawn at 1.1x while held";
    EXPECT_EQ(button->getScale(), 1.f) << "the scale it reports stays";

    // Switched off while the finger is still down, so the next frame must already be back at 100
    // wide. The press itself goes on, and the lift below still fires.
    button->setZoomOnTouchDown(false);
    drawFrame();
    EXPECT_NEAR(width(), 100, 1e-3);
    play({{'u', {200, 400}}});
    EXPECT_EQ(fired, 1);
}

// `began` is not reset between the taps, so it counts up: 1 after the disabled tap, 2 after the
// hidden one. The third tap fires the button again once both switches are back.
TEST_F(ButtonTest, DisabledOrHiddenButtonTakesNothing) {
    button->setEnabled(false);
    tap({200, 400});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(below->began, 1);
    button->setEnabled(true);
    button->setVisible(false);
    tap({200, 400});
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(below->began, 2);
    button->setVisible(true);
    tap({200, 400});
    EXPECT_EQ(fired, 1);
}

TEST_F(ButtonTest, SizeComesFromThePreferredSizeElseTheBackground) {
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_EQ(button->getBackgroundForState(ControlState::Normal)->getPreferredSize(),
              Size(100, 50));
    // No preferred size is given here, so the 40x40 pixel texture decides, which is 20x20 points.
    ControlButton* plain =
        ControlButton::create(NineSlice::create(SpriteFrame::createWithTexture(normal)));
    EXPECT_EQ(plain->getContentSize(), Size(20, 20));
    // A size set on the node is kept through presses (layouts give buttons sizes this way).
    plain->setContentSize({60, 30});
    plain->setPosition(400, 400);
    scene->addChild(plain);
    // With a size of 60x30 around (400, 400) the button reaches to x 430 and y 415, so (425, 410)
    // hits. With the background's own 20x20 it would end at 410 and the press would miss, so the
    // hit proves that touches use the size set on the node.
    play({{'d', {425, 410}}});
    EXPECT_TRUE(plain->isHighlighted());
    EXPECT_EQ(plain->getContentSize(), Size(60, 30));
    EXPECT_EQ(plain->getBackgroundForState(ControlState::Normal)->getPreferredSize(), Size(60, 30));
    play({{'u', {425, 410}}});
}

}  // namespace
