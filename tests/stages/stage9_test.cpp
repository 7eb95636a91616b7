// Stage 9: pushes of the iron door (a fixed step per move event, judged where the door got to),
// the order right, down, right, up, the way out 0.8 seconds later, the look-alike advert and the
// real banner hidden for the stage and shown again on the way out.
#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "RoomA.h"
#include "StageAssembly.h"
#include "Trick/Trick9.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "game/StageTestEnv.h"

namespace {

using Dir = Trick9AZoom::Direction;

class Stage9 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(enter());
    }
    bool enter() {
        if (!open(9)) return false;
        a = find<Trick9A>(comm());
        zoom = find<Trick9AZoom>(comm());
        banner = find<Trick9Banner>(comm());
        return a && zoom && banner && zoom->getIronDoor() && banner->getImitatedBanner();
    }
    template <class T>
    static T* find(engine::Node* root) {
        return dynamic_cast<T*>(testsupport::Harness::find(
            root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    void openCloseUp() { h->tapNode(a->getZoomControl()); }

    static engine::Vec2 unit(Dir d) {
        switch (d) {
            case Trick9AZoom::Right:
                return {1, 0};
            case Trick9AZoom::Left:
                return {-1, 0};
            case Trick9AZoom::Up:
                return {0, 1};
            case Trick9AZoom::Down:
                return {0, -1};
            default:
                return {0, 0};
        }
    }
    /// One touch: down in the middle of the close-up, one move that sets the direction, then
    /// `moves` further small moves the same way, then (if `lift`) up where the finger is.
    void push(Dir d, int moves = 12, bool lift = true) {
        engine::Vec2 at{320, 640};
        h->down(at);
        h->step();
        at = at + unit(d) * 25;  // beyond the 20 points that pick the direction
        h->move(at);
        h->step();
        for (int i = 0; i < moves; ++i) {
            at = at + unit(d) * 4;  // the door's step does not depend on how far the finger went
            h->move(at);
            h->step();
        }
        if (lift) {
            h->up(at);
            h->step();
        }
    }
    engine::Vec2 door() const { return zoom->getIronDoor()->getPosition(); }
    std::vector<std::string> bridgeMethods() const {
        std::vector<std::string> out;
        for (auto& c : h->bridge().calls()) out.push_back(c.method);
        return out;
    }
    static std::string picture(engine::MenuItem* item) {
        auto* s = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        return s && s->getTexture() ? s->getTexture()->path() : "";
    }

    Trick9A* a = nullptr;
    Trick9AZoom* zoom = nullptr;
    Trick9Banner* banner = nullptr;
};

TEST_F(Stage9, AssemblyHidesTheRealBannerAndPlacesTheLookAlikeOnTheRoomContainer) {
    std::vector<std::string> calls = bridgeMethods();
    auto hidden = std::find(calls.begin(), calls.end(), "adgHideBanner");
    ASSERT_NE(hidden, calls.end());
    EXPECT_EQ(std::find(hidden, calls.end(), "adgShowBanner"), calls.end());
    EXPECT_EQ(banner->getParent(), comm());
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(zoom->getTag(), 88);
    EXPECT_EQ(zoom->getParent(), comm()->getRoomA()->getZoomContainer());
    EXPECT_FALSE(zoom->isVisible());
    // The door's home is the middle of its track: the pushes are judged by absolute x.
    EXPECT_FLOAT_EQ(zoom->getHome().x, 0);
    EXPECT_EQ(zoom->getHome().y, float(int(zoom->getHome().y)));
}

TEST_F(Stage9, TheRealBannerComesBackOnEveryWayOut) {
    struct Way {
        const char* what;
        std::function<void()> leave;
    } ways[] = {
        {"back key", [this] { h->back(); }},
        {"navigation bar",
         [this] {
             auto* item = dynamic_cast<engine::Node*>(
                 testsupport::Harness::find(h->scene(), [](engine::Node* n) {
                     auto* m = dynamic_cast<engine::MenuItem*>(n);
                     return m && m->selectorName() == "onSelect";
                 }));
             ASSERT_TRUE(item);
             h->tapNode(item);
         }},
        {"cat door",
         [this] {
             openCloseUp();
             for (Dir d :
                  {Trick9AZoom::Right, Trick9AZoom::Down, Trick9AZoom::Right, Trick9AZoom::Up})
                 push(d);
             h->stepSeconds(1);
             h->tapNode(comm()->getRoomA()->getClearControl());
         }},
    };
    for (auto& way : ways) {
        ASSERT_TRUE(enter()) << way.what;
        h->bridge().clearCalls();
        way.leave();
        h->step(2);
        EXPECT_EQ(dynamic_cast<Stage*>(h->scene()->getChildren().front()), nullptr) << way.what;
        std::vector<std::string> calls = bridgeMethods();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "adgShowBanner"), calls.end()) << way.what;
    }
}

TEST_F(Stage9, EveryMoveEventIsOneStepAndAPushNeedsTenOfThem) {
    openCloseUp();
    struct Case {
        Dir dir;
        int moves;
        float x, dy;   // where the door is before the finger lifts (x absolute, y from home)
        int progress;  // after the push, starting from 0
    } cases[] = {
        {Trick9AZoom::Right, 10, 300, 0, 1}, {Trick9AZoom::Right, 9, 270, 0, 0},
        {Trick9AZoom::Right, 40, 450, 0, 1},  // stops at 450 from x 0
        {Trick9AZoom::Left, 40, -450, 0, 0},  // a left push is no step of the order
        {Trick9AZoom::Up, 40, 0, 390, 0},     // 13 steps at most
        {Trick9AZoom::Down, 9, 0, -270, 0},
    };
    for (const Case& c : cases) {
        push(c.dir, c.moves, false);
        EXPECT_FLOAT_EQ(door().x, c.x) << c.dir << " x" << c.moves;
        EXPECT_FLOAT_EQ(door().y - zoom->getHome().y, c.dy) << c.dir << " x" << c.moves;
        h->up({320, 640});
        h->step();
        EXPECT_EQ(zoom->getProgress(), c.progress) << c.dir << " x" << c.moves;
        // Back home, ready for the next touch.
        EXPECT_EQ(door(), zoom->getHome());
        EXPECT_EQ(zoom->getDirection(), 0);
    }
}

TEST_F(Stage9, TheDoorOpensOnlyToRightDownRightUp) {
    const Dir R = Trick9AZoom::Right, D = Trick9AZoom::Down, L = Trick9AZoom::Left,
              U = Trick9AZoom::Up, N = Trick9AZoom::None;
    struct Case {
        const char* what;
        std::vector<Dir> pushes;
        bool opens;
    } cases[] = {
        {"the order", {R, D, R, U}, true},
        {"a right push restarts at one", {R, D, R, R, D, R, U}, true},
        {"left resets", {R, D, L, R, U}, false},
        {"left then the order", {R, D, L, R, D, R, U}, true},
        {"a touch without a drag resets", {R, D, N, R, U}, false},
        {"up too early", {R, U, R, U}, false},
        {"down for up", {R, D, R, D}, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(enter()) << c.what;
        openCloseUp();
        for (Dir d : c.pushes) push(d, d == N ? 0 : 12);
        EXPECT_EQ(!zoom->getIronDoor()->isVisible(), c.opens) << c.what;
        EXPECT_EQ(comm()->getActionBubble()->isVisible(), c.opens) << c.what;
        h->stepSeconds(1);
        EXPECT_EQ(comm()->getRoomA()->getClearControl()->isVisible(), c.opens) << c.what;
        EXPECT_EQ(a->getCatDoor()->isVisible(), !c.opens) << c.what;
    }
}

TEST_F(Stage9, TheWayOutOpensEightTenthsOfASecondAfterTheLastPush) {
    openCloseUp();
    for (Dir d : {Trick9AZoom::Right, Trick9AZoom::Down, Trick9AZoom::Right, Trick9AZoom::Up})
        push(d);
    EXPECT_EQ(zoom->getProgress(), 0);
    EXPECT_FALSE(zoom->getIronDoor()->isVisible());
    h->step(46);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());
    h->step(2);
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_FALSE(comm()->getRoomA()->getZoomContainer()->isVisible());
    EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_FALSE(a->getZoomControl()->isVisible());
    EXPECT_FALSE(a->getCatDoor()->isVisible());
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isVisible());
    // No keyhole step: the way out is one tap away.
    h->tapNode(comm()->getRoomA()->getClearControl());
    EXPECT_EQ(data()->getNormalClearStageNo(), 9);
}

TEST_F(Stage9, TheSlideSoundPlaysOncePerTouchOnTheFirstStep) {
    openCloseUp();
    h->down({320, 640});
    h->step();
    h->move({350, 640});  // sets the direction: no step, no sound
    h->step();
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 0);
    EXPECT_FLOAT_EQ(door().x, 0);
    h->move({355, 640});
    h->step();
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 1);
    for (int i = 0; i < 5; ++i) {
        h->move({360.0f + 5 * i, 640});
        h->step();
    }
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 1);
    h->up({380, 640});
    h->step();
    push(Trick9AZoom::Down);
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 2);
}

TEST_F(Stage9, TheFingerTurningBackPullsTheDoorTheOtherWay) {
    openCloseUp();
    engine::Vec2 at{320, 640};
    h->down(at);
    h->step();
    for (int i = 1; i <= 6; ++i) {  // right: direction, then five steps to x 150
        h->move({at.x + 20.0f + 5 * i, at.y});
        h->step();
    }
    EXPECT_FLOAT_EQ(door().x, 150);
    // Back left, still right of where the touch began: the door stays where it is.
    h->move({at.x + 30, at.y});
    h->step();
    EXPECT_EQ(zoom->getDirection(), Trick9AZoom::Left);
    EXPECT_FLOAT_EQ(door().x, 150);
    // Past the start, every move pulls it one step left, down to -300: a left push.
    float x = at.x - 2;
    for (int i = 0; i < 15; ++i, x -= 3) {
        h->move({x, at.y});
        h->step();
    }
    EXPECT_FLOAT_EQ(door().x, -300);
    h->up({x, at.y});
    h->step();
    EXPECT_EQ(zoom->getProgress(), 0);
}

TEST_F(Stage9, TouchesWhileTheCloseUpIsClosedDoNothing) {
    push(Trick9AZoom::Right);
    EXPECT_EQ(zoom->getProgress(), 0);
    EXPECT_EQ(played("sounds/doorSlideSe.mp3"), 0);
    EXPECT_EQ(door(), zoom->getHome());
    // Closing the close-up in the middle of a push leaves the door home for next time.
    openCloseUp();
    push(Trick9AZoom::Right, 12, false);
    ASSERT_NE(door(), zoom->getHome());
    comm()->closeZoom();
    h->up({320, 640});
    h->step();
    EXPECT_EQ(door(), zoom->getHome());
    EXPECT_EQ(zoom->getDirection(), 0);
    EXPECT_EQ(zoom->getProgress(), 0);
}

TEST_F(Stage9, TheAdvertSwapsItsPictureOnEveryTouch) {
    engine::MenuItem* item = banner->getImitatedBanner();
    EXPECT_EQ(item->getTag(), 0);
    const char* expected[] = {Trick9Banner::kOtherPicture, Trick9Banner::kPicture,
                              Trick9Banner::kOtherPicture};
    int n = 0;
    for (const char* pic : expected) {
        h->tapNode(item);
        ++n;
        EXPECT_EQ(played("sounds/ItemGetSe.mp3"), n);
        EXPECT_EQ(item->getTag(), n % 2);
        std::string shown = picture(item);
        EXPECT_TRUE(shown.size() >= std::strlen(pic) &&
                    shown.compare(shown.size() - std::strlen(pic), std::string::npos, pic) == 0)
            << n << ": " << shown;
        auto* sel = dynamic_cast<engine::Sprite*>(item->getSelectedImage());
        ASSERT_TRUE(sel);
        EXPECT_NE(sel, item->getNormalImage());
    }
    // It lies over the close-up too, where the iron door is pushed.
    openCloseUp();
    EXPECT_TRUE(banner->isVisible());
    h->tapNode(item);
    EXPECT_EQ(item->getTag(), 0);
}

TEST_F(Stage9, TheCloseUpWithoutItsRoomALayerSkipsTheReport) {
    Trick9AZoom* alone = StageAssembly::readLayer<Trick9AZoom, Trick9AZoomLoader>(
        "ccbi/trick_9_a_zoom.ccbi", "Trick9AZoom");
    ASSERT_TRUE(alone);
    h->runLayer(alone);
    zoom = alone;
    alone->setVisible(true);
    for (Dir d : {Trick9AZoom::Right, Trick9AZoom::Down, Trick9AZoom::Right, Trick9AZoom::Up})
        push(d);
    EXPECT_FALSE(alone->getIronDoor()->isVisible());
    EXPECT_EQ(alone->getProgress(), 0);
}

// The look-alike lies above the rooms: while the hint card is open it steps aside, so that it
// neither covers the card's foot nor takes a touch meant for it; the iron door's close-up (whose
// sign points at it) keeps it.
TEST_F(Stage9, TheBannerStepsAsideForTheHintCardOnly) {
    engine::MenuItem* item = banner->getImitatedBanner();
    engine::Node* hintButton = testsupport::Harness::find(comm()->getRoomA(), [](engine::Node* n) {
        auto* b = dynamic_cast<engine::ControlButton*>(n);
        return b && b->selectorName() == "onHintBtn";
    });
    ASSERT_NE(hintButton, nullptr);
    h->tapNode(hintButton);
    h->step();
    ASSERT_TRUE(hintView() && hintView()->isDrawn());
    EXPECT_FALSE(item->isDrawn());
    h->tapNode(item);
    EXPECT_EQ(item->getTag(), 0) << "a touch on the hint card swapped the hidden banner";

    h->tapNode(ui()->getBackButton());
    h->step();
    EXPECT_TRUE(item->isDrawn());
    openCloseUp();
    h->step();
    EXPECT_TRUE(item->isDrawn());
    h->tapNode(item);
    EXPECT_EQ(item->getTag(), 1);
}

}  // namespace
