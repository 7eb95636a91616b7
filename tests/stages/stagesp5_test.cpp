// Special stage 5: the banknote lock on the cat door, the four notes whose numbers show only
// from underneath, the rack's two drawers, room B's cat bank and the poster's note, and the
// dimmed snapshots of the rooms behind the close-ups.
#include <algorithm>
#include <functional>
#include <limits>

#include "Trick/TrickSp5.h"
#include "engine/Caches.h"
#include "engine/Input.h"
#include "engine/RenderTexture.h"
#include "stages/LockStage.h"

namespace {

// Fixture for the banknote stage. SetUp opens stage -5 and finds its layers in the rooms; the
// tests then play through the harness with taps, tilts and frame steps, and read back node state,
// sounds, log lines and recorded draws. Several helpers tap buttons, so they work only from the
// view where that button is on screen: a test that has a close-up open goes back to the room
// before changing rooms or opening the next one.
class StageSp5 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(openLockStage(-5));
        // door is held by the base fixture under its general type. The cast gives null if the
        // stage put another kind of door in room A, and the assertion below then stops the test
        // before a is used.
        a = dynamic_cast<TrickSp5A*>(door);
        b = find<TrickSp5B>(comm()->getRoomB());
        poster = find<TrickSp5H>(comm()->getRoomH());
        bank = find<TrickSp5BZoom>(comm()->getRoomB());
        senen = find<TrickSp5AZoomSenen>(comm()->getRoomA());
        niSenen = find<TrickSp5BZoom2Senen>(comm()->getRoomB());
        goSenen = find<TrickSp5BZoom5Senen>(comm()->getRoomB());
        ichiManen = find<TrickSp5BZoom1Manen>(comm()->getRoomB());
        ASSERT_TRUE(a && b && poster && bank && senen && niSenen && goSenen && ichiManen);
    }
    /// The zoom button of `root` with the given tag.
    engine::ControlButton* zoomButton(engine::Node* root, int tag) {
        // The zoom buttons share one selector and differ by tag, so both have to match. With no
        // such button under root the result is null, which the room B tag test uses to tell layout
        // buttons from made-up tags.
        return dynamic_cast<engine::ControlButton*>(
            testsupport::Harness::find(root, [&](engine::Node* n) {
                auto* c = dynamic_cast<engine::ControlButton*>(n);
                return c && c->selectorName() == "onZoomControl" && c->getTag() == tag;
            }));
    }
    engine::ControlButton* button(engine::Node* root, const std::string& selector) {
        return dynamic_cast<engine::ControlButton*>(findSelector(root, selector));
    }
    // Starts from room A's main view: the change-room button is hidden while a close-up is open,
    // so callers tap the back button first.
    void toRoomB() { h->tapNode(ui()->getChangeRoomButton()); }
    /// Opens the bottom drawer and the 1000 note lying in it.
    void openSenen() {
        // The drawer button is a toggle with tag 1 for open and -1 for closed. Tapping it blindly
        // on a second call would shut the drawer and hide the note button, so an open drawer is
        // left alone.
        if (button(a, "onRackBottomBtn")->getTag() != 1) h->tapNode(button(a, "onRackBottomBtn"));
        h->tapNode(zoomButton(a, 1));
    }
    engine::Layer* zoomA() { return comm()->getRoomA()->getZoomContainer(); }
    engine::Layer* zoomB() { return comm()->getRoomB()->getZoomContainer(); }
    // Counts the recorded draws that used the texture `with` as source and the picture behind rt
    // as target. Each comparison adds 0 or 1. A null `with` matches nothing and gives 0, so a
    // caller expecting 0 must first make sure its texture was loaded.
    int drawsInto(engine::RenderTexture* rt, engine::Texture* with) {
        int n = 0;
        for (auto& d : backend.draws)
            n += d.target == rt->getTexture()->handle() && with && d.texture == with->handle();
        return n;
    }

    // Pointers to nodes living in the open scene, refilled by SetUp for each test. a is the same
    // object as the base fixture's door, seen as its own type.
    TrickSp5A* a = nullptr;
    TrickSp5B* b = nullptr;
    TrickSp5H* poster = nullptr;
    TrickSp5BZoom* bank = nullptr;
    TrickSp5AZoomSenen* senen = nullptr;
    TrickSp5BZoom2Senen* niSenen = nullptr;
    TrickSp5BZoom5Senen* goSenen = nullptr;
    TrickSp5BZoom1Manen* ichiManen = nullptr;
};

// Tags are looked up per zoom container, so 88 and 188 can each occur in both rooms: 88 is the
// lock in room A and the bank in room B.
TEST_F(StageSp5, LayersLieInTheirPlacesAboveTheDarkWithTheirTags) {
    RoomA* roomA = comm()->getRoomA();
    RoomB* roomB = comm()->getRoomB();
    EXPECT_EQ(a->getParent(), roomA->getMainView());
    EXPECT_EQ(b->getParent(), roomB->getMainView());
    EXPECT_EQ(poster->getParent(), comm()->getRoomH());
    struct Place {
        engine::Layer* zoom;
        int tag;
        engine::Node* closeUp;
    } places[] = {{zoomA(), 88, lock},     {zoomA(), 188, senen},   {zoomB(), 88, bank},
                  {zoomB(), 188, niSenen}, {zoomB(), 288, goSenen}, {zoomB(), 388, ichiManen}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.tag);
        EXPECT_EQ(p.zoom->getChildByTag(p.tag), p.closeUp);
        EXPECT_EQ(p.closeUp->getZOrder(), TrickSp5::kCloseUpZ);
        EXPECT_FALSE(p.closeUp->isVisible());
        // Drawn after the zoom container's light-off overlay, so the dark never covers it.
        auto& kids = p.zoom->getChildren();
        // Position in the container's child list, which follows drawing order: a higher index is
        // painted later and so lies on top.
        auto at = [&](engine::Node* n) {
            return std::find(kids.begin(), kids.end(), n) - kids.begin();
        };
        engine::Node* dark =
            p.zoom == zoomA() ? roomA->getZoomLightOff() : roomB->getZoomLightOff();
        ASSERT_NE(dark, nullptr);
        EXPECT_GT(at(p.closeUp), at(dark));
    }
    EXPECT_EQ(a->getDelegate(), comm());
    EXPECT_EQ(b->getDelegate(), comm());
    EXPECT_EQ(poster->getDelegate(), comm());
    EXPECT_EQ(bank->getDelegate(), comm());
    // Each digit is followed by an underscore, the last one too. This is the form the lock
    // compares, and the order matters: the same digits reversed are refused in the door test
    // below.
    EXPECT_EQ(lock->getAnswer(), "8_1_3_9_");
    // Room A's backdrop waits for the 1000 note; room B's is there from the start.
    EXPECT_EQ(a->getSnapshot(), nullptr);
    EXPECT_NE(b->getSnapshot(), nullptr);
}

// The light is switched off before the lock opens, so the overlay is really on screen during the
// check. The lock stays readable because of its z order, not because the overlay is hidden.
TEST_F(StageSp5, TheLightLeavesAnOpenCloseUpUndimmed) {
    toggleLight();
    ASSERT_TRUE(comm()->getRoomA()->getMainLightOff()->isVisible());
    openCloseUp();
    EXPECT_TRUE(lock->isDrawn());
    EXPECT_TRUE(comm()->getRoomA()->getZoomLightOff()->isDrawn());  // lies under the lock
    EXPECT_GT(lock->getZOrder(), comm()->getRoomA()->getZoomLightOff()->getZOrder());
}

// One handler serves both buttons and chooses by the sender's tag. The cat figure is hidden for
// the note but stays for the lock, and the back button has to bring back both the main view and
// the cat.
TEST_F(StageSp5, RoomAZoomButtonsOpenTheNoteOrTheLock) {
    struct Case {
        const char* what;
        engine::Node* shown;
        int closeUpTag;
        bool catHidden;
    } cases[] = {{"the 1000 note", senen, 188, true}, {"the lock", lock, 88, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h->audio().clear();
        // The note lies in the bottom drawer, so its path includes opening that drawer; the lock
        // is reached straight from the room.
        if (c.shown == senen)
            openSenen();
        else
            openCloseUp();
        EXPECT_GE(played("sounds/roomChange.mp3"), 1);
        EXPECT_TRUE(c.shown->isDrawn());
        EXPECT_FALSE(comm()->getRoomA()->getMainView()->isVisible());
        EXPECT_EQ(stage->getZoomRoom(), 1);
        EXPECT_EQ(stage->getZoomTag(), c.closeUpTag);
        EXPECT_EQ(comm()->getCatFigure()->isVisible(), !c.catHidden);
        h->tapNode(ui()->getBackButton());
        EXPECT_FALSE(c.shown->isVisible());
        EXPECT_TRUE(comm()->getRoomA()->getMainView()->isDrawn());
        EXPECT_TRUE(comm()->getCatFigure()->isVisible());
    }
    // Any tag but 1 means the lock.
    engine::Node* stray = engine::Node::create();
    // A node outside the scene cannot be tapped, so it is handed to the handler directly. Only its
    // tag counts here: 7 has no button of its own and falls through to the lock.
    stray->setTag(7);
    a->onZoomControl(stray);
    EXPECT_TRUE(lock->isDrawn());
}

// The number of render targets in the backend shows whether a picture was taken: one more after
// the first note, and no more after that. The picture is kept and reused, so what changes in the
// room later does not appear in it.
TEST_F(StageSp5, RoomASnapshotIsTakenOnceAtTheFirstNote) {
    const size_t targetsBefore = backend.targets.size();
    const size_t childrenBefore = zoomA()->getChildren().size();
    openSenen();
    engine::RenderTexture* first = a->getSnapshot();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(backend.targets.size(), targetsBefore + 1);
    EXPECT_EQ(first->getParent(), zoomA());
    EXPECT_EQ(first->getZOrder(), 1);
    EXPECT_EQ(zoomA()->getChildren().size(), childrenBefore + 2);  // picture and shade
    // Sorted by z: the shade (z 2) lies between the picture and the close-ups (z 10).
    bool shadeFound = false;
    // Looking for a colour layer at z 2 keeps apart the shade and any other colour layer in the
    // container, such as one at a different z.
    for (engine::Node* n : zoomA()->getChildren())
        if (auto* c = dynamic_cast<engine::ColorLayer*>(n); c && n->getZOrder() == 2) {
            shadeFound = true;
            EXPECT_EQ(c->getOpacity(), 200);
        }
    EXPECT_TRUE(shadeFound);
    // At least one draw of the room's background into the target proves that the picture holds the
    // room and is not just an empty texture.
    EXPECT_GT(drawsInto(first, comm()->getRoomA()->getBg()->getTexture()), 0);

    // The room changes, the backdrop does not.
    h->tapNode(ui()->getBackButton());
    // Opens the top drawer so the room now looks different from the picture. The bottom drawer is
    // still open from the first visit, so openSenen goes straight to the note.
    h->tapNode(button(a, "onRackTopBtn"));
    openSenen();
    EXPECT_EQ(a->getSnapshot(), first);
    EXPECT_EQ(backend.targets.size(), targetsBefore + 1);
    EXPECT_EQ(zoomA()->getChildren().size(), childrenBefore + 2);
    // The lock does not take one of its own.
    h->tapNode(ui()->getBackButton());
    openCloseUp();
    EXPECT_EQ(backend.targets.size(), targetsBefore + 1);
}

TEST_F(StageSp5, TheSnapshotLeavesOutThePawAndPutsItBack) {
    engine::Sprite* paw = comm()->getHandPointer();
    // A picture of its own, so its draws can be told apart; and a finger on the screen.
    engine::Texture* own =
        engine::TextureCache::instance().addImage("ccbResources/cat/cat_sp5.png");
    // Needed for the zero check further down: with a null texture drawsInto would return 0
    // whatever the snapshot contained.
    ASSERT_NE(own, nullptr);
    paw->setSpriteFrame(engine::SpriteFrame::createWithTexture(own, "paw"));
    paw->setPosition(320, 600);
    paw->setVisible(true);
    engine::Node* noteButton = engine::Node::create();
    noteButton->setTag(1);
    // Calling the handler directly sends no touch, so the snapshot meets the paw exactly as placed
    // and shown above.
    a->onZoomControl(noteButton);
    ASSERT_NE(a->getSnapshot(), nullptr);
    // Guards the next check: the room was drawn into the picture, so zero draws of the paw means
    // it was left out and not that nothing was drawn.
    EXPECT_GT(drawsInto(a->getSnapshot(), comm()->getRoomA()->getBg()->getTexture()), 0);
    EXPECT_EQ(drawsInto(a->getSnapshot(), own), 0);
    // The paw is hidden only while the picture is taken; left hidden, the finger mark would vanish
    // from the screen under the player's touch.
    EXPECT_TRUE(paw->isVisible());
}

// Room B is photographed while the stage is being opened, although room A is the room on show. Its
// background must therefore be in the picture and room A's must not, and afterwards the rooms must
// be back as they were, with A visible and B hidden.
TEST_F(StageSp5, RoomBSnapshotShowsRoomBAsTheStageBegan) {
    engine::RenderTexture* shot = b->getSnapshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getParent(), zoomB());
    EXPECT_EQ(shot->getZOrder(), 1);
    EXPECT_GT(drawsInto(shot, comm()->getRoomB()->getBg()->getTexture()), 0);
    EXPECT_EQ(drawsInto(shot, comm()->getRoomA()->getBg()->getTexture()), 0);
    // Shade at the same z, added after the picture: drawn above it.
    auto& kids = zoomB()->getChildren();
    auto pic = std::find(kids.begin(), kids.end(), shot);
    ASSERT_NE(pic, kids.end());
    auto* shade = dynamic_cast<engine::ColorLayer*>(*(pic + 1));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getZOrder(), 1);
    EXPECT_EQ(shade->getOpacity(), 200);
    // The rooms are as the stage starts; the paw was not shown by the shot.
    EXPECT_TRUE(comm()->getRoomA()->isVisible());
    EXPECT_FALSE(comm()->getRoomB()->isVisible());
    EXPECT_FALSE(comm()->getHandPointer()->isVisible());

    // Opening the note and then the bank must both reuse the first picture, so neither the pointer
    // nor the number of render targets may change.
    const size_t targets = backend.targets.size();
    toRoomB();
    h->tapNode(zoomButton(b, 2));
    h->tapNode(ui()->getBackButton());
    h->tapNode(zoomButton(b, 3));
    EXPECT_EQ(b->getSnapshot(), shot);
    EXPECT_EQ(backend.targets.size(), targets);
}

// Tag 2 alone leads to the 2000 note; the other tags tried, 0 and -1 among them, fall through to
// the bank. The cat is hidden for the note and stays for the bank.
TEST_F(StageSp5, RoomBZoomButtonsPickTheirCloseUpByTag) {
    toRoomB();
    struct Case {
        int buttonTag;
        engine::Node* shown;
        int closeUpTag;
        bool catHidden;
    } cases[] = {{2, niSenen, 188, true}, {3, bank, 88, false}, {4, bank, 88, false},
                 {5, bank, 88, false},    {0, bank, 88, false}, {-1, bank, 88, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttonTag);
        engine::Node* sender = zoomButton(b, c.buttonTag);
        if (!sender) {  // not in the layout: a stray button
            sender = engine::Node::create();
            sender->setTag(c.buttonTag);
        }
        // Log and sounds are cleared for each case, so the exact count of one room-change sound
        // belongs to this opening alone.
        h->markLog();
        h->audio().clear();
        // A button from the layout has a parent and is tapped like a player would; a made-up one
        // has none and goes to the handler directly.
        if (sender->getParent())
            h->tapNode(sender);
        else
            b->onZoomControl(sender);
        EXPECT_EQ(played("sounds/roomChange.mp3"), 1);
        EXPECT_TRUE(h->logContains("zoomTag:" + std::to_string(c.buttonTag)));
        EXPECT_TRUE(c.shown->isDrawn());
        EXPECT_FALSE(comm()->getRoomB()->getMainView()->isVisible());
        EXPECT_EQ(stage->getZoomRoom(), 2);
        EXPECT_EQ(stage->getZoomTag(), c.closeUpTag);
        EXPECT_EQ(comm()->getCatFigure()->isVisible(), !c.catHidden);
        // Going back also prepares the next case: room B's buttons sit in the main view, which is
        // hidden while a close-up is open.
        h->tapNode(ui()->getBackButton());
        EXPECT_FALSE(c.shown->isVisible());
        EXPECT_TRUE(comm()->getRoomB()->getMainView()->isDrawn());
    }
}

// The bank and the poster are themselves close-ups that lead on to a note. The note takes the
// place of the first one and there is no trail of views: one tap on back returns to the room,
// skipping the bank or poster.
TEST_F(StageSp5, FurtherCloseUpsReplaceTheOpenOneAndBackReturnsToTheRoom) {
    toRoomB();
    struct Case {
        const char* from;
        engine::Node* next;
        int tag;
    } cases[] = {{"the bank", ichiManen, 388}, {"the poster", goSenen, 288}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        engine::Node* via;
        if (c.next == ichiManen) {
            h->tapNode(zoomButton(b, 3));
            via = bank;
        } else {
            h->tapNode(comm()->getRoomB()->getHariBtn());
            via = comm()->getRoomH();
        }
        ASSERT_TRUE(via->isDrawn());
        EXPECT_TRUE(comm()->getCatFigure()->isVisible());
        h->markLog();
        h->audio().clear();
        // The cast gives both branches of the conditional a common type; pointers to two unrelated
        // layer classes would not compile there.
        h->tapNode(findSelector(c.next == ichiManen ? static_cast<engine::Node*>(bank) : poster,
                                "onZoomControl"));
        EXPECT_EQ(played("sounds/roomChange.mp3"), 1);
        EXPECT_TRUE(h->logContains("TrickSp5BZoomのでりげーと" + std::to_string(c.tag)));
        EXPECT_FALSE(via->isVisible());
        EXPECT_TRUE(c.next->isDrawn());
        EXPECT_FALSE(comm()->getRoomB()->getMainView()->isVisible());
        EXPECT_FALSE(comm()->getCatFigure()->isVisible());
        EXPECT_EQ(stage->getZoomTag(), c.tag);
        // The item bar kept its back button: it leads straight back to the room.
        ASSERT_TRUE(ui()->getBackButton()->isDrawn());
        EXPECT_FALSE(ui()->getChangeRoomButton()->isVisible());
        h->tapNode(ui()->getBackButton());
        EXPECT_FALSE(c.next->isVisible());
        // The bank or poster must stay closed as well, or it would reappear on top of the room
        // after the note is left.
        EXPECT_FALSE(via->isVisible());
        EXPECT_TRUE(comm()->getRoomB()->getMainView()->isDrawn());
        EXPECT_TRUE(comm()->getCatFigure()->isVisible());
        EXPECT_TRUE(ui()->getChangeRoomButton()->isVisible());
    }
}

// Above 0.7 the expected values fit 150 * z - 60: 0.8 gives 60, 1.0 gives 90, and 2.2 would give
// 270 but is held at 255. At 0.7 and below there is no ink, so the number jumps in at 45 instead
// of fading up from 0.
TEST_F(StageSp5, InkOpacityFollowsHowFarTheScreenFacesTheFloor) {
    struct Case {
        float z;
        int opacity;
    } cases[] = {{-1.0f, 0},
                 {0.0f, 0},
                 {0.7f, 0},
                 {0.70001f, 45},
                 {0.8f, 60},
                 {1.0f, 90},
                 {2.2f, 255},
                 {3.0f, 255},
                 // Far beyond any sensor: full ink, never a wrapped conversion.
                 {1e30f, 255},
                 {std::numeric_limits<float>::infinity(), 255},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    // Converting a float outside int's range is undefined in C++, so the limit has to be applied
    // before the conversion. NaN fails every ordered comparison and needs its own care to end up
    // at 0.
    for (const Case& c : cases) EXPECT_EQ(BanknoteCloseUp::inkOpacity(c.z), c.opacity) << c.z;
}

TEST_F(StageSp5, EachNoteShowsItsNumberOnlyWhileOpenAndFaceDown) {
    toRoomB();
    // Pairs each of room B's notes with the taps that reach it from the main view: the 2000 note
    // directly, the 10000 note through the bank, the 5000 note through the poster.
    struct Note {
        BanknoteCloseUp* note;
        std::function<void()> open;
    } notes[] = {
        {niSenen, [&] { h->tapNode(zoomButton(b, 2)); }},
        {ichiManen,
         [&] {
             h->tapNode(zoomButton(b, 3));
             h->tapNode(findSelector(bank, "onZoomControl"));
         }},
        {goSenen,
         [&] {
             h->tapNode(comm()->getRoomB()->getHariBtn());
             h->tapNode(findSelector(poster, "onZoomControl"));
         }},
    };
    for (Note& n : notes) {
        SCOPED_TRACE(n.note->className());
        // The tilt is set while the note is closed and stays in force, so the same reading that
        // leaves the number at 0 now must give 90 once the note is open.
        h->tilt(0, 0, 1);  // face down before it is even opened: nothing is read while closed
        h->step(3);
        EXPECT_EQ(n.note->getNumber()->getOpacity(), 0);
        n.open();
        // The tap's last frame took the accelerometer; the sample comes with the next frame.
        EXPECT_EQ(engine::Input::instance().accelerometerListener(), n.note);
        h->step();
        EXPECT_EQ(n.note->getNumber()->getOpacity(), 90);
        h->tilt(0.2, -0.3, -1);  // back face up: gone within the frame
        h->step();
        EXPECT_EQ(n.note->getNumber()->getOpacity(), 0);
        // A weaker tilt gives a fainter number: 0.8 maps to 60, where the full 1.0 above gave 90.
        // The opacity follows each new sample and is not just switched on and off.
        h->tilt(0, 0, 0.8);
        h->step();
        EXPECT_EQ(n.note->getNumber()->getOpacity(), 60);
        EXPECT_FLOAT_EQ(n.note->sample().z, 0.8f);
        h->tapNode(ui()->getBackButton());
        // Closed: the next frame lets the accelerometer go.
        EXPECT_EQ(engine::Input::instance().accelerometerListener(), nullptr);
        h->tilt(0, 0, -1);
        h->step();
    }
}

TEST_F(StageSp5, TheThousandNoteLogsItsSamplesAndStartsAfreshWhenReopened) {
    openSenen();
    h->markLog();
    h->tilt(0.25, -0.5, 1);
    h->step();
    // The log prints six decimals. 0.25, -0.5 and 1 are exact in binary, so the text can be
    // compared without rounding trouble.
    EXPECT_TRUE(h->logContains("加速度 x:0.250000, y:-0.500000, z:1.000000"));
    EXPECT_EQ(senen->getNumber()->getOpacity(), 90);
    h->tapNode(ui()->getBackButton());
    // Reopened with the phone face up: the number does not flash from the old sample.
    h->tilt(0, 0, -1);
    h->tapNode(zoomButton(a, 1));
    // Checked before a further step: the last sample of the previous visit had z 1 and would show
    // the number at 90 if it survived the reopening.
    EXPECT_EQ(senen->getNumber()->getOpacity(), 0);
    h->step();
    EXPECT_EQ(senen->getNumber()->getOpacity(), 0);
    // The other notes keep quiet.
    h->tapNode(ui()->getBackButton());
    toRoomB();
    h->tapNode(zoomButton(b, 2));
    h->markLog();
    // Three frames with the 2000 note open are enough for samples to arrive; this note uses them
    // without logging, unlike the 1000 note.
    h->step(3);
    EXPECT_FALSE(h->logContains("加速度"));
}

// The button's tag is the drawer's state: -1 closed, 1 open. Three taps walk it through 1, -1, 1,
// and the open-drawer sprite must agree after each one. The same sound plays for opening and
// closing.
TEST_F(StageSp5, RackDrawersKeepTheirStateInTheButtonTag) {
    struct Case {
        const char* selector;
        engine::Sprite* open;
        engine::Sprite* roomOwn;
    } cases[] = {
        {"onRackTopBtn", a->getRackOpenTop(), comm()->getRoomA()->getRackOpenTop()},
        {"onRackBottomBtn", a->getRackOpenBottom(), comm()->getRoomA()->getRackOpenBottom()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        engine::ControlButton* btn = button(a, c.selector);
        ASSERT_TRUE(btn && c.open);
        EXPECT_EQ(btn->getTag(), -1);
        EXPECT_FALSE(c.open->isVisible());
        const int expectTags[] = {1, -1, 1};
        for (int i = 0; i < 3; ++i) {
            h->markLog();
            h->audio().clear();
            h->tapNode(btn);
            EXPECT_EQ(btn->getTag(), expectTags[i]);
            EXPECT_EQ(c.open->isVisible(), expectTags[i] == 1);
            EXPECT_EQ(played("sounds/rackOpenSe.mp3"), 1);
            EXPECT_TRUE(h->logContains(std::string("TrickSp5A::") + c.selector));
        }
        // This stage's drawers stand in for the room's: the room's own never open.
        EXPECT_FALSE(c.roomOwn->isVisible());
    }
}

TEST_F(StageSp5, TheThousandNoteIsReachedOnlyThroughTheOpenBottomDrawer) {
    // The button is found by walking the nodes, so it turns up even while the closed drawer keeps
    // it off the screen.
    engine::ControlButton* note = zoomButton(a, 1);
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isDrawn());
    h->tapNode(button(a, "onRackBottomBtn"));
    EXPECT_TRUE(note->isDrawn());
    h->tapNode(button(a, "onRackBottomBtn"));
    EXPECT_FALSE(note->isDrawn());
}

TEST_F(StageSp5, NotesSmallestFirstOpenTheDoorAndLargestFirstDoesNot) {
    openCloseUp();
    // The right digits in reverse order. The wait that follows is longer than the 0.8 s unlock
    // delay, so an unlock started by mistake would have closed the lock by the time it is checked.
    enter("9_3_1_8_");
    EXPECT_FALSE(lock->isSolved());
    h->stepSeconds(1);
    EXPECT_TRUE(lock->isDrawn());
    // Entered on top of the refused digits without reopening the lock: the log line below shows
    // that just the four new ones are compared.
    enter("8_1_3_9_");
    EXPECT_TRUE(lock->isSolved());
    EXPECT_TRUE(h->logContains("now:8_1_3_9_, checkItem:8_1_3_9_"));
    EXPECT_EQ(frameOf(lock->getCatKeyHole()), "room_c_key2.png");
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    // The keyhole is ready 0.8 s later, in the 48th frame after the press (the press's own
    // frame is the first).
    h->step(46);
    EXPECT_TRUE(lock->isDrawn());
    h->step();
    EXPECT_FALSE(lock->isVisible());
    EXPECT_FALSE(door->getZoomControl()->isVisible());
    EXPECT_EQ(frameOf(door->getCatDoorKeyhole()), "room_a_key2.png");
    ASSERT_TRUE(door->getCatKeyHoleControl()->isDrawn());
    h->markLog();
    h->tapNode(door->getCatKeyHoleControl());
    EXPECT_TRUE(h->logContains("猫ドアオープン(解錠済み"));
    EXPECT_EQ(frameOf(door->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_FALSE(door->getCatDoorItem()->isVisible());
    engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
    ASSERT_TRUE(exit->isDrawn());
    // The exit carries the negative stage number, while the clear record checked at the end is
    // kept under the plain 5.
    EXPECT_EQ(exit->getTag(), -5);
    h->tapNode(exit);
    h->step();
    EXPECT_EQ(h->scene()->getChildren().front()->className(), "ResultScene");
    EXPECT_TRUE(data()->getSpecialClearStageNo(5));
}

// The layers open their close-ups themselves and use the delegate to tell the room container.
// Without it the views still change, but the stage's zoom tag stays 0 and the container's log line
// does not appear.
TEST_F(StageSp5, WithoutTheRoomContainerTheCloseUpsStillOpen) {
    toRoomB();
    b->setDelegate(nullptr);
    bank->setDelegate(nullptr);
    h->tapNode(zoomButton(b, 3));
    EXPECT_TRUE(bank->isDrawn());
    EXPECT_EQ(stage->getZoomTag(), 0);  // nobody was told
    h->markLog();
    h->tapNode(findSelector(bank, "onZoomControl"));
    EXPECT_TRUE(ichiManen->isDrawn());
    EXPECT_FALSE(h->logContains("TrickSp5BZoomのでりげーと"));
}

}  // namespace
