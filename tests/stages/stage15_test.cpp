// Stage 15: the arrow lock of the cat door (left, right, up, right) and the dial of room B, whose
// pointer a finger turns clockwise, humming on the music channel while it turns.
#include <string>
#include <vector>

#include "Trick/Trick15.h"
#include "engine/ControlButton.h"
#include "engine/Sprite.h"
#include "game/StageTestEnv.h"

namespace {

using Kind = engine::RecordingAudio::Event::Kind;
// Path of the looping track that the dial starts. The helpers below compare against it, so any
// other music counts neither as a start nor as humming.
constexpr const char* kHum = "sounds/deviceBtnSe.mp3";

// Fixture that opens the stage and holds non-owning pointers to its four layers. The lock tests
// work on door and lock, found under room A, and the dial tests on room and dial, found under room
// B.
class Stage15 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(openStage());
    }
    // Looks up all four layers again on each call, so a test that reopens the stage midway works
    // on the layers of the new opening. The EXPECT records a missing layer, and the returned bool
    // lets the caller stop before using a null pointer.
    bool openStage() {
        if (!open(15)) return false;
        door = find<Trick15A>(comm()->getRoomA());
        lock = find<Trick15AZoom>(comm()->getRoomA());
        room = find<Trick15B>(comm()->getRoomB());
        dial = find<Trick15BZoom>(comm()->getRoomB());
        EXPECT_TRUE(door && lock && room && dial);
        return door && lock && room && dial;
    }
    // The first cast, inside the predicate, picks the node by its dynamic type. The second turns
    // the found node into T*, and a null result stays null.
    template <class T>
    static T* find(engine::Node* root) {
        return dynamic_cast<T*>(testsupport::Harness::find(
            root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    // Matches the selector name as well as the tag, because a tag alone does not show that the
    // node is an arrow. In the tests 1 is left, 2 is up and 3 is right.
    engine::ControlButton* arrowButton(int tag) const {
        return dynamic_cast<engine::ControlButton*>(
            testsupport::Harness::find(lock, [tag](engine::Node* n) {
                auto* b = dynamic_cast<engine::ControlButton*>(n);
                return b && b->selectorName() == "onArrowButton" && b->getTag() == tag;
            }));
    }
    // Needs the close-up to be open, since an arrow that is not drawn fails the assertion. That
    // assertion leaves only this helper, so the calling test carries on.
    void press(const std::vector<int>& arrows) {
        for (int t : arrows) {
            engine::ControlButton* b = arrowButton(t);
            ASSERT_TRUE(b && b->isDrawn()) << "arrow " << t;
            h->tapNode(b);
        }
    }
    // Expects room A to be shown: it changes room first, then taps the zoom control inside room B.
    void openDial() {
        h->tapNode(ui()->getChangeRoomButton());
        h->tapNode(testsupport::Harness::find(room, [](engine::Node* n) {
            auto* b = dynamic_cast<engine::ControlButton*>(n);
            return b && b->selectorName() == "onZoomControl";
        }));
        ASSERT_TRUE(dial->isDrawn());
    }
    float angle() const { return dial->getArrowAnswer()->getRotation(); }
    // Counts the looping starts of the hum among the recorded events. Each event adds 0 or 1, so
    // clearing the audio record restarts the count.
    int musicStarts() const {
        int n = 0;
        for (auto& e : h->audio().events())
            n += e.kind == Kind::PlayMusic && e.path == kHum && e.loop;
        return n;
    }
    bool humming() const {
        return h->audio().isMusicPlaying() && h->audio().currentMusic() == kHum;
    }
    /// One move event, then one frame (as the front end delivers them at 60 frames a second).
    void moveTo(engine::Vec2 p) {
        h->move(p);
        h->step();
    }

    Trick15A* door = nullptr;
    Trick15AZoom* lock = nullptr;
    Trick15B* room = nullptr;
    Trick15BZoom* dial = nullptr;
};

// ---------------------------------------------------------------- the arrow lock

TEST_F(Stage15, TheArrowLockOpensOnLeftRightUpRightWhateverCameBefore) {
    struct Case {
        std::vector<int> arrows;
        bool opens;
        // Correct presses held after the last one. It is 0 after a completed order as well as
        // after a wrong press, so the table needs the separate opens flag.
        int progressAfter;
    } cases[] = {
        {{1, 3, 2, 3}, true, 0},
        {{1, 3, 1, 3, 2, 3}, true, 0},  // the second left starts afresh
        {{3, 1, 3, 2, 3}, true, 0},
        {{1, 1, 3, 2, 3}, true, 0},
        {{4, 4, 1, 3, 2, 3}, true, 0},
        {{1, 3, 2, 2}, false, 0},
        {{1, 3, 2, 4}, false, 0},
        {{1, 3, 2, 1}, false, 1},  // a wrong left is the first press of a new try
        {{1, 3, 3}, false, 0},
        {{3, 2, 3}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arrows));
        // Each case needs a fresh stage, because an opened lock keeps its changed picture. In the
        // second row the progress runs 1, 2, 1, 2, 3 and then 0 as the lock opens.
        ASSERT_TRUE(openStage());
        // Clearing and marking after the reopening keeps the sound count and the log search below
        // to this case alone.
        h->audio().clear();
        h->markLog();
        h->tapNode(door->getZoomControl());
        ASSERT_TRUE(lock->isDrawn());
        press(c.arrows);
        EXPECT_EQ(lock->getProgress(), c.progressAfter);
        EXPECT_EQ(played("sounds/useKeySe.mp3"), c.opens ? 1 : 0);
        EXPECT_EQ(lock->getCatKeyHole()->getSpriteFrame()->name(),
                  c.opens ? "room_c_key2.png" : "room_c_key1.png");
        EXPECT_EQ(h->logContains("正解"), c.opens);
    }
}

TEST_F(Stage15, EachPressIsLoggedWithTheProgressItLeaves) {
    h->tapNode(door->getZoomControl());
    h->markLog();
    press({1, 3, 4});
    std::vector<std::string> wanted = {"nowTouch:1",   "ステータス:1", "nowTouch:3",
                                       "ステータス:2", "nowTouch:4",   "ステータス:0"};
    std::vector<std::string> got;
    for (auto& l : h->logLines())
        if (l.find("nowTouch:") != std::string::npos || l.find("ステータス:") != std::string::npos)
            got.push_back(l);
    // The sizes must match before the loop, which indexes got by the positions of wanted.
    ASSERT_EQ(got.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_NE(got[i].find(wanted[i]), std::string::npos) << got[i];
}

TEST_F(Stage15, TheOpenedLockHandsOverToTheDoorAndStaysLive) {
    h->tapNode(door->getZoomControl());
    press({1, 3, 2, 3});
    EXPECT_EQ(lock->getProgress(), 0);
    EXPECT_TRUE(lock->isDrawn());
    // Checked before any waiting: the door's keyhole must not be ready while the close-up still
    // shows the opened lock.
    EXPECT_FALSE(door->getCatKeyHoleControl()->isVisible());

    // 0.8 s later the close-up closes and the keyhole is ready; the zoom button is gone.
    h->stepSeconds(LockCatDoor::kClearDelay);
    EXPECT_FALSE(lock->isDrawn());
    EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    EXPECT_TRUE(door->getCatKeyHoleControl()->isDrawn());
    EXPECT_FALSE(door->getZoomControl()->isVisible());
    EXPECT_EQ(door->getCatDoorKeyhole()->getSpriteFrame()->name(), "room_a_key2.png");

    // The lock never shuts: the order works again, were the close-up still reachable.
    for (int t : {1, 3, 2, 3}) lock->onArrowButton(arrowButton(t));
    // One sound from the taps and one from the direct handler calls, which bypass the buttons
    // because the closed close-up no longer draws them.
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 2);
    EXPECT_EQ(lock->getProgress(), 0);

    h->tapNode(door->getCatKeyHoleControl());
    EXPECT_EQ(door->getCatDoor()->getSpriteFrame()->name(), "room_a_catdoor2.png");
    EXPECT_FALSE(door->getCatDoorKeyhole()->isVisible());
    EXPECT_FALSE(door->getCatDoorItem()->isVisible());
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());
}

TEST_F(Stage15, ALockWithoutItsDoorOpensWithoutFailing) {
    lock->setDelegate(nullptr);
    // The handler is called directly since the close-up was never opened here. The lock's own
    // picture still changes, but with no delegate nobody tells the door.
    for (int t : {1, 3, 2, 3}) lock->onArrowButton(arrowButton(t));
    EXPECT_EQ(lock->getCatKeyHole()->getSpriteFrame()->name(), "room_c_key2.png");
    // One second outlasts the 0.8 s hand-over delay, so a late call to the door would show in the
    // next check.
    h->stepSeconds(1);
    EXPECT_FALSE(door->getCatKeyHoleControl()->isVisible());
}

// ---------------------------------------------------------------- the dial

TEST_F(Stage15, TheDialOpensFromRoomBAndItsBandsComeFromTheLayout) {
    EXPECT_FALSE(dial->isVisible());
    openDial();
    EXPECT_FALSE(comm()->getRoomB()->getMainView()->isVisible());
    EXPECT_EQ(stage->getZoomRoom(), 2);
    EXPECT_EQ(stage->getZoomTag(), 88);
    EXPECT_TRUE(h->logContains("Zoom"));
    EXPECT_EQ(played("sounds/roomChange.mp3"), 2);  // the change of room, then the close-up
    // Each band is its button's position as the centre and its size in whole points.
    engine::Vec2 p = dial->getTouchAreaTop()->getPosition();
    // Sizes are cut to whole points before halving, and the half is cut again. A width of 101.5
    // gives 101 and a half of 50, so the band starts 50 points left of the centre.
    engine::Size s = dial->getTouchAreaTop()->getContentSize();
    EXPECT_EQ(dial->getTopRect(),
              engine::Rect(p.x - float(int(s.width) / 2), p.y - float(int(s.height) / 2),
                           float(int(s.width)), float(int(s.height))));
    EXPECT_EQ(dial->getBottomRect(), Trick15BZoom::getTouchAreaRect(dial->getTouchAreaBottom()));
    // The gap between the bands is what lets the tests below put a finger down without touching
    // either one.
    EXPECT_GT(dial->getTopRect().minY(), dial->getBottomRect().maxY());
}

TEST_F(Stage15, AFingerTurnsThePointerOneDegreeAnEventOnlyClockwise) {
    openDial();
    const engine::Rect top = dial->getTopRect(), bottom = dial->getBottomRect();
    const float topY = top.midY(), bottomY = bottom.midY(),
                middleY = (top.minY() + bottom.maxY()) / 2;
    struct Case {
        const char* what;
        float y;
        // A turn needs more than 5 points along x. At exactly 5, ten events cover 50 points and
        // still turn nothing, which holds only because each event is measured from the one before
        // it.
        float dx;  // per move event
        int turned;
        // Separate from turned, because a fast enough move the wrong way along a band hums without
        // moving the pointer.
        bool hums;
    } cases[] = {
        {"right along the top", topY, 6, 10, true},
        {"left along the bottom", bottomY, -6, 10, true},
        {"left along the top", topY, -6, 0, true},
        {"right along the bottom", bottomY, 6, 0, true},
        {"5 points an event along the top", topY, 5, 0, false},
        {"5 points an event along the bottom", bottomY, -5, 0, false},
        {"right between the bands", middleY, 6, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float startX = c.dx > 0 ? 200 : 440;
        // The finger comes down between the bands: its first move only marks where it is.
        h->down({startX, middleY});
        h->step();
        moveTo({startX, middleY});
        h->audio().clear();
        // The dial keeps its angle from case to case: the second row starts at the 10 degrees left
        // by the first.
        const float before = angle();
        for (int i = 1; i <= 10; ++i) {
            moveTo({startX + c.dx * float(i), c.y});
            EXPECT_EQ(angle(), before + float(c.turned ? i : 0)) << "event " << i;
            EXPECT_EQ(humming(), c.hums) << "event " << i;
        }
        // A single start over ten events shows that the track is left running and not started anew
        // at each move.
        EXPECT_EQ(musicStarts(), c.hums ? 1 : 0);
        h->up({startX + c.dx * 10, c.y});
        h->step();
        EXPECT_FALSE(h->audio().isMusicPlaying());
        EXPECT_TRUE(dial->isTurnSoundArmed());
    }
}

TEST_F(Stage15, AStillFingerStopsTheHumAndTheNextTurnStartsItAgain) {
    openDial();
    const float y = dial->getTopRect().midY();
    const float middleY = dial->getTopRect().minY() - 40;
    h->down({200, middleY});
    h->step();
    moveTo({200, middleY});
    moveTo({210, y});
    moveTo({220, y});
    EXPECT_TRUE(humming());
    EXPECT_EQ(angle(), 2);
    moveTo({223, y});  // 3 points: no turn
    EXPECT_FALSE(h->audio().isMusicPlaying());
    EXPECT_EQ(angle(), 2);
    // 7 points from 223, so it turns again and starts the hum a second time.
    moveTo({230, y});
    EXPECT_TRUE(humming());
    EXPECT_EQ(angle(), 3);
    // 10 points would be enough for a turn, but the height is outside both bands, so the hum
    // stops.
    moveTo({240, middleY});  // off the band
    EXPECT_FALSE(h->audio().isMusicPlaying());
    EXPECT_EQ(musicStarts(), 2);
    // A cancelled touch ends the turn as lifting the finger does.
    moveTo({260, y});
    EXPECT_TRUE(humming());
    h->cancel({260, y});
    h->step();
    EXPECT_FALSE(h->audio().isMusicPlaying());
}

TEST_F(Stage15, ThePointerGoesFrom360To361AndThenTo1) {
    openDial();
    // A fraction above one half tells truncation from rounding: 359.6 becomes 359, where rounding
    // would give 360. The marking move alone does this, without a turn.
    dial->getArrowAnswer()->setRotation(359.6f);
    const float y = dial->getTopRect().midY();
    const float middleY = dial->getTopRect().minY() - 40;
    h->down({150, middleY});
    h->step();
    moveTo({150, middleY});
    EXPECT_EQ(angle(), 359);  // the angle is kept in whole degrees
    std::vector<float> seen;
    for (int i = 1; i <= 4; ++i) {
        moveTo({150 + 10 * float(i), y});
        seen.push_back(angle());
    }
    // The value wraps only once it is past 360, so 361 is followed by 1 and 0 never appears. As
    // both are the same direction, the pointer seems to stand still for that event.
    EXPECT_EQ(seen, (std::vector<float>{360, 361, 1, 2}));
    h->up({190, y});
    h->step();
}

TEST_F(Stage15, TheLastPointCarriesOverFromTheTouchBefore) {
    openDial();
    const float y = dial->getTopRect().midY();
    const float middleY = dial->getTopRect().minY() - 40;
    h->down({300, middleY});
    h->step();
    moveTo({300, middleY});
    EXPECT_EQ(angle(), 0);
    h->up({300, middleY});
    h->step();
    // A new touch far to the right of where the last one ended turns at its first move.
    h->down({450, y});
    h->step();
    // Same place as the touch down, yet it turns: the distance is taken from 300, where the last
    // touch ended, as putting the finger down does not mark a point. The 150 points still give one
    // degree only.
    moveTo({450, y});
    EXPECT_EQ(angle(), 1);
    EXPECT_EQ(dial->getLastTouchPoint(), engine::Vec2(450, y));
    h->up({450, y});
    h->step();
}

TEST_F(Stage15, NothingTurnsOrHumsWhileTheDialIsClosed) {
    const float y = dial->getTopRect().midY();
    // Steps of 10 points to the right along the top band, which would turn and hum if the dial
    // were open.
    auto sweep = [&] {
        h->down({150, y});
        h->step();
        for (int i = 1; i <= 10; ++i) moveTo({150 + 10 * float(i), y});
        h->up({250, y});
        h->step();
    };
    sweep();  // in room A
    openDial();
    // The second sweep covers a dial that has been opened and closed again, not just one never
    // shown.
    h->tapNode(ui()->getBackButton());
    ASSERT_FALSE(dial->isVisible());
    sweep();  // in room B's main view
    EXPECT_EQ(angle(), 0);
    EXPECT_EQ(musicStarts(), 0);
}

TEST_F(Stage15, LeavingTheStageMidTurnTakesTheHumAlong) {
    openDial();
    const float y = dial->getTopRect().midY();
    h->down({200, y});
    h->step();
    moveTo({220, y});
    ASSERT_TRUE(humming());
    // No up or cancel event is sent, so the stop that normally ends a touch cannot be what
    // silences the hum.
    h->back();  // the back key with the finger still on the dial
    h->step();
    // Compares the track instead of asking for silence, so other music may play once the stage is
    // left.
    EXPECT_NE(h->audio().currentMusic(), kHum);
}

}  // namespace
