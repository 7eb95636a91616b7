// Touch dispatch: who is asked first, who claims, who swallows, and what happens when the
// handler list changes while a touch is being delivered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Touch.h"
#include "support/Harness.h"

namespace {

using engine::Touch;
using engine::Vec2;

using Events = std::vector<std::string>;

/// A raw layer as puzzle layers use it: priority 0, not swallowing, claims every touch.
class RawLayer : public engine::Layer {
  public:
    // Touches are switched on before the layer has a parent. It starts to receive them when it
    // enters a running scene.
    static RawLayer* create(std::string name, Events* ev) {
        auto* l = engine::make<RawLayer>();
        l->name_ = std::move(name);
        l->ev_ = ev;
        l->setTouchEnabled(true);
        return l;
    }
    // Returning true claims the touch, which is what brings the later moved and ended calls.
    bool onTouchBegan(Touch*) override {
        ev_->push_back(name_ + " began");
        return true;
    }
    void onTouchMoved(Touch*) override { ev_->push_back(name_ + " moved"); }
    void onTouchEnded(Touch*) override { ev_->push_back(name_ + " ended"); }

    std::string name_;
    Events* ev_ = nullptr;
};

/// A menu-like swallower at -128: claims only touches that begin on its drawn button and fires
/// when the finger lifts over it.
class ButtonLayer : public engine::Layer {
  public:
    // Priority and swallowing are set while the layer is still detached, so both are in place by
    // the time it enters a scene.
    static ButtonLayer* create(std::string name, Events* ev, engine::Rect r) {
        auto* l = engine::make<ButtonLayer>();
        l->name_ = std::move(name);
        l->ev_ = ev;
        l->button_ = engine::Node::create();
        l->button_->setPosition(r.origin);
        l->button_->setContentSize(r.size);
        l->addChild(l->button_);
        l->setTouchPriority(-128);
        l->setSwallowsTouches(true);
        l->setTouchEnabled(true);
        return l;
    }
    // Logs before deciding, so the events show that the layer was asked even when it declines. The
    // isDrawn check is needed because a button under a hidden ancestor still has its position and
    // size and would pass the hit test. A refusal lets the touch travel on to the next handler.
    bool onTouchBegan(Touch* t) override {
        ev_->push_back(name_ + " asked");
        return button_->isDrawn(true) && button_->hitTest(t->getLocation());
    }
    void onTouchMoved(Touch*) override { ev_->push_back(name_ + " moved"); }
    // Reached for claimed touches, so firing takes both a start on the button and a lift over it.
    // A finger that slid off gives " ended".
    void onTouchEnded(Touch* t) override {
        ev_->push_back(name_ + (button_->hitTest(t->getLocation()) ? " fired" : " ended"));
    }

    std::string name_;
    Events* ev_ = nullptr;
    // Kept alive by the layer as its child; this is a plain pointer for the hit tests.
    engine::Node* button_ = nullptr;
};

/// A dialog that blocks everything behind it while it is shown.
class ModalLayer : public RawLayer {
  public:
    static ModalLayer* create(std::string name, Events* ev) {
        auto* l = engine::make<ModalLayer>();
        l->name_ = std::move(name);
        l->ev_ = ev;
        l->setTouchPriority(-128);
        l->setSwallowsTouches(true);
        l->setTouchEnabled(true);
        return l;
    }
    // The location is not looked at, so a shown dialog takes touches anywhere on the screen. Once
    // hidden it declines, and since swallowing depends on a claim, the touch goes on to the
    // handlers behind it.
    bool onTouchBegan(Touch*) override {
        ev_->push_back(name_ + " asked");
        return isDrawn(true);
    }
};

/// A plain handler for tests that change the list during a dispatch.
struct Probe : engine::TouchHandler {
    // Not reference counted: the test owns the probe and decides when it is destroyed.
    Probe(std::string n, Events* e) : name(std::move(n)), ev(e) {}
    bool onTouchBegan(Touch* t) override {
        ev->push_back(name + " began");
        // The hook runs in the middle of the dispatch, before this handler's answer is known,
        // which lets a test change the handler list at that point. An empty hook is skipped.
        if (onBegan) onBegan(t);
        return claims;
    }
    void onTouchMoved(Touch*) override { ev->push_back(name + " moved"); }
    void onTouchEnded(Touch*) override {
        ev->push_back(name + " ended");
        if (onEnded) onEnded();
    }
    void onTouchCancelled(Touch*) override { ev->push_back(name + " cancelled"); }
    std::string name;
    Events* ev;
    bool claims = true;
    std::function<void(Touch*)> onBegan;
    std::function<void()> onEnded;
};

// Covers x 100 to 200 and y 100 to 160. The on-button point is its centre, the off-button point is
// far outside.
const engine::Rect kButton(100, 100, 100, 60);
const Vec2 kOnButton(150, 130);
const Vec2 kOffButton(400, 700);

class TouchOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The layers are added before the scene runs, so they register as the scene enters, in the
        // order they were added.
        auto* scene = engine::Scene::create();
        // Arrival order: raw A, raw B, the menu; the dialog is opened later by the tests.
        scene->addChild(RawLayer::create("A", &ev));
        scene->addChild(RawLayer::create("B", &ev));
        menu = ButtonLayer::create("menu", &ev, kButton);
        scene->addChild(menu);
        h.run(scene);
    }
    ModalLayer* openDialog() {
        auto* m = ModalLayer::create("dialog", &ev);
        h.scene()->addChild(m, 10);
        return m;
    }
    // Declared before the harness because members are destroyed in reverse order, and the layers
    // hold a pointer to it.
    Events ev;  // outlives the harness
    testsupport::Harness h;
    ButtonLayer* menu = nullptr;
};

TEST_F(TouchOrder, MenuSwallowsTouchesOnItsButtonAndPassesTheRestToRawLayersNewestFirst) {
    // The lower number is asked first: the menu at -128 comes before the raw layers at 0, claims
    // the touch and, as a swallower, ends the round.
    h.tap(kOnButton);
    EXPECT_EQ(ev, (Events{"menu asked", "menu fired"})) << "the raw layers never see it";

    ev.clear();
    h.tap(kOffButton);
    // The menu declines here, so it swallows nothing and gets no end event.
    EXPECT_EQ(ev, (Events{"menu asked", "B began", "A began", "B ended", "A ended"}))
        << "equal priority: the later registration is asked first; both claim (no swallowing)";
}

TEST_F(TouchOrder, OpenDialogSwallowsEverythingUntilHidden) {
    auto* dialog = openDialog();
    h.tap(kOnButton);
    EXPECT_EQ(ev, (Events{"dialog asked", "dialog ended"}))
        << "registered after the menu at the same priority, the dialog is asked first and swallows";

    ev.clear();
    dialog->setVisible(false);
    h.tap(kOnButton);
    // A hidden dialog is still registered, so it is asked first and declines; the menu then gets
    // its turn as before.
    EXPECT_EQ(ev, (Events{"dialog asked", "menu asked", "menu fired"}));

    ev.clear();
    dialog->removeFromParent();
    h.tap(kOffButton);
    EXPECT_EQ(ev, (Events{"menu asked", "B began", "A began", "B ended", "A ended"}))
        << "a removed dialog is not asked";
}

TEST_F(TouchOrder, DialogsOwnMenuIsAskedBeforeTheDialogAndTheMenusBehindIt) {
    auto* dialog = ModalLayer::create("dialog", &ev);
    // Attached while the dialog itself is detached, so both register when the dialog enters: first
    // the dialog, then its child.
    dialog->addChild(ButtonLayer::create("ok", &ev, kButton));
    h.scene()->addChild(dialog, 10);
    h.tap(kOnButton);
    EXPECT_EQ(ev, (Events{"ok asked", "ok fired"}))
        << "the child registers after its layer, so it is asked first at the same priority";
    ev.clear();
    h.tap(kOffButton);
    // The inner menu declines, then the dialog claims and swallows. The menu of the scene is not
    // reached.
    EXPECT_EQ(ev, (Events{"ok asked", "dialog asked", "dialog ended"}));
}

TEST_F(TouchOrder, TouchThatStartsOutsideTheButtonIsNotClaimedWhenItSlidesOntoIt) {
    h.down(kOffButton);
    h.step();
    h.move(kOnButton);
    h.step();
    h.up(kOnButton);
    h.step();
    // Claims are settled when the touch begins. The handlers that claimed it receive its moves and
    // its end wherever the finger goes, and the others are not asked again.
    EXPECT_EQ(ev, (Events{"menu asked", "B began", "A began", "B moved", "A moved", "B ended",
                          "A ended"}))
        << "the menu neither moves nor fires";
}

TEST_F(TouchOrder, ButtonUnderAHiddenAncestorCannotBeTouched) {
    // Hides the layer, not the button: the button's own flag stays set, so the refusal has to come
    // from looking at its ancestors.
    menu->setVisible(false);
    h.tap(kOnButton);
    EXPECT_EQ(ev, (Events{"menu asked", "B began", "A began", "B ended", "A ended"}));
}

TEST_F(TouchOrder, LayersOnlyListenWhileInTheRunningScene) {
    // A layer with touches on that is not attached receives nothing ...
    auto* loose = RawLayer::create("loose", &ev);
    // Holds the layer through the times when it has no parent, since it is removed and added again
    // below.
    engine::RefPtr<RawLayer> keep(loose);
    h.tap(kOffButton);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "loose began"), 0);

    // ... joins when it enters, and leaves when it exits.
    ev.clear();
    h.scene()->addChild(loose);
    h.tap(kOffButton);
    // Index 0 is "menu asked". The layer entered after B, so at equal priority it comes next,
    // ahead of both older raw layers.
    EXPECT_EQ(ev.at(1), "loose began");
    ev.clear();
    loose->removeFromParent();
    h.tap(kOffButton);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "loose began"), 0);

    // Switching touches off while running unregisters at once.
    ev.clear();
    h.scene()->addChild(loose);
    // Entering registered the layer again just before, so this call has a live registration to
    // remove.
    loose->setTouchEnabled(false);
    h.tap(kOffButton);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "loose began"), 0);
}

// ---------------------------------------------------------------- list changes mid-dispatch

TEST(TouchDispatch, HandlerDestroyedByAnEarlierHandlerIsNotCalled) {
    testsupport::Harness h;
    auto& td = engine::TouchDispatcher::instance();
    Events ev;
    Probe first("first", &ev);
    auto* victim = new Probe("victim", &ev);
    first.claims = false;
    first.onBegan = [&](Touch*) {
        delete victim;  // its destructor unregisters it in the middle of the dispatch
        victim = nullptr;
    };
    // Registered first but at the higher number, so the victim is due after the handler that
    // deletes it. The dispatcher must not go on to use its pointer.
    td.addTargetedHandler(victim, 0, false);
    td.addTargetedHandler(&first, -1, false);
    h.tap(kOffButton);
    EXPECT_EQ(ev, (Events{"first began"}));
    EXPECT_FALSE(td.hasHandler(victim));
}

TEST(TouchDispatch, ClaimerRemovedBeforeTheEndGetsNoEndButOthersDo) {
    testsupport::Harness h;
    auto& td = engine::TouchDispatcher::instance();
    Events ev;
    Probe a("a", &ev), b("b", &ev);
    td.addTargetedHandler(&a, 0, false);
    td.addTargetedHandler(&b, 1, false);
    h.down(kOffButton);
    td.removeHandler(&a);
    h.up(kOffButton);
    // Neither probe swallows, so both claimed the touch. The removed one gets no cancel either, as
    // its probe would have logged that.
    EXPECT_EQ(ev, (Events{"a began", "b began", "b ended"}));
}

TEST(TouchDispatch, HandlerAddedDuringAnEventStartsWithTheNextTouch) {
    testsupport::Harness h;
    auto& td = engine::TouchDispatcher::instance();
    Events ev;
    Probe late("late", &ev);
    Probe adder("adder", &ev);
    adder.claims = false;
    // At -5 the new handler ranks ahead of the one adding it, yet it still has to wait for the
    // next touch.
    adder.onBegan = [&](Touch*) { td.addTargetedHandler(&late, -5, false); };
    td.addTargetedHandler(&adder, 0, false);
    h.tap(kOffButton);
    EXPECT_EQ(ev, (Events{"adder began"})) << "added mid-dispatch: not asked for this touch";
    EXPECT_TRUE(td.hasHandler(&late));

    ev.clear();
    adder.onBegan = nullptr;
    h.tap(kOffButton);
    // Now the newcomer is asked first. It claims without swallowing, so the other is asked too;
    // that one declines and gets no end.
    EXPECT_EQ(ev, (Events{"late began", "adder began", "late ended"}));
}

TEST(TouchDispatch, HandlerMayRemoveItselfWhileHandlingItsOwnEvents) {
    testsupport::Harness h;
    auto& td = engine::TouchDispatcher::instance();
    Events ev;
    Probe self("self", &ev), other("other", &ev);
    // Removes an entry while the end event is being handed out. The handler after it must still
    // get its own end, not be skipped because the list shrank.
    self.onEnded = [&] { td.removeHandler(&self); };
    td.addTargetedHandler(&self, 0, false);
    td.addTargetedHandler(&other, 1, false);
    h.tap(kOffButton);
    EXPECT_EQ(ev, (Events{"self began", "other began", "self ended", "other ended"}));
    ev.clear();
    h.tap(kOffButton);
    EXPECT_EQ(ev, (Events{"other began", "other ended"}));
}

TEST(TouchDispatch, TouchLocationsAndDuplicateRegistration) {
    testsupport::Harness h;
    auto& td = engine::TouchDispatcher::instance();
    Events ev;
    Probe p("p", &ev);
    std::vector<Touch> seen;
    // Copies the touch as it stands at the beginning, so the check afterwards does not depend on
    // the dispatcher's own object.
    p.onBegan = [&](Touch* t) { seen.push_back(*t); };
    td.addTargetedHandler(&p, 0, false);
    // Had this created a second entry, the probe would have logged two begins for one touch.
    td.addTargetedHandler(&p, -3, true);  // already registered: ignored
    // Three moves over 30 points make steps of 10 each.
    h.drag({10, 10}, {40, 10}, 3);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "p began"), 1);
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "p moved"), 3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].getStartLocation(), Vec2(10, 10));

    struct Deltas : engine::TouchHandler {
        bool onTouchBegan(Touch*) override { return true; }
        // The delta is measured from the previous position, so each move reports (10, 0) and not
        // the growing distance from the start.
        void onTouchMoved(Touch* t) override { d.push_back(t->getDelta()); }
        void onTouchEnded(Touch* t) override { start = t->getStartLocation(); }
        std::vector<Vec2> d;
        Vec2 start;
    } deltas;
    // The first probe is still registered and claims this drag too. Had the ignored call moved it
    // to -3 as a swallower, no event would arrive here.
    td.addTargetedHandler(&deltas, 0, false);
    h.drag({10, 10}, {40, 10}, 3);
    EXPECT_EQ(deltas.d, (std::vector<Vec2>{{10, 0}, {10, 0}, {10, 0}}));
    // Read at the end of the drag, so the start location must have stayed put through all the
    // moves.
    EXPECT_EQ(deltas.start, Vec2(10, 10));
}

TEST(TouchDispatch, DisabledDispatcherDropsEvents) {
    testsupport::Harness h;
    auto& td = engine::TouchDispatcher::instance();
    Events ev;
    Probe p("p", &ev);
    td.addTargetedHandler(&p, 0, false);
    td.setDispatchEnabled(false);
    h.tap(kOffButton);
    // The dispatcher is shared through instance(), so the switch is put back instead of being left
    // off for whoever uses it next.
    td.setDispatchEnabled(true);
    EXPECT_TRUE(ev.empty());
}

}  // namespace
