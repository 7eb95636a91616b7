// Stage 11: the goldfish caught only in mid-air, the fish given to one cat only, the board whose
// hollows take only their own item, the star that is there only in the dark, the misted bowl,
// the drawers and the cat door.
#include <algorithm>
#include <string>

#include "GameSetting.h"
#include "RoomA.h"
#include "RoomB.h"
#include "Trick/Trick11.h"
#include "engine/ControlButton.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "game/StageTestEnv.h"

namespace {

using GS = GameSetting;

// Plays the eleventh stage through simulated taps and checks what each item, cat and hollow does
// to the item bar, the sounds and the door. Helpers fetch the items by the same taps a player
// makes, and tests chain them: fish to bone, sprayer to mushroom, then four items into the board.
// The layer pointers belong to the stage opened last, so a test that opens it again must look up
// its buttons again too. Where a tap would depend on timing or on a button being drawn, the test
// calls the handler directly.
class Stage11 : public StageTestEnv {
  protected:
    void SetUp() override {
        StageTestEnv::SetUp();
        ASSERT_TRUE(openStage());
    }
    // Opens the stage afresh and looks up its layers again, since pointers from an earlier opening
    // no longer describe the stage on screen. It returns a bool because gtest's ASSERT macros need
    // a function returning void; callers wrap it in ASSERT_TRUE, also inside loops.
    bool openStage() {
        if (!open(11)) return false;
        a = find<Trick11A>(comm());
        b = find<Trick11B>(comm());
        zoom = find<Trick11BZoom>(comm());
        zoom1 = find<Trick11BZoom1>(comm());
        off = find<Trick11BOff>(comm());
        return a && b && zoom && zoom1 && off && a->getKingyo() && a->getAnimationManager();
    }
    // Finds the first node below the root whose dynamic type is T or derives from it. The cast of
    // a null search result is null again, so a missing layer shows up as false in openStage.
    template <class T>
    static T* find(engine::Node* root) {
        return dynamic_cast<T*>(testsupport::Harness::find(
            root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    /// The control button with that selector (and tag, unless -2) below `root`.
    static engine::ControlButton* button(engine::Node* root, const std::string& selector,
                                         int tag = -2) {
        // The wildcard is -2 because -1, 0 and 1 are real tags in this stage: a shut drawer's
        // button carries -1. Several buttons share one selector, such as onItem or onZoomControl,
        // and then only the tag tells them apart.
        return dynamic_cast<engine::ControlButton*>(
            testsupport::Harness::find(root, [&](engine::Node* n) {
                auto* c = dynamic_cast<engine::ControlButton*>(n);
                return c && c->selectorName() == selector && (tag == -2 || c->getTag() == tag);
            }));
    }
    // A null sprite, or one without a frame, is caught before name() is called, so a missing
    // picture fails the comparison instead of crashing the run.
    static std::string frameOf(engine::Sprite* s) {
        return s && s->getSpriteFrame() ? s->getSpriteFrame()->name() : "";
    }
    /// How many item-bar slots hold the item.
    int inBar(int itemNo) const {
        int n = 0;
        // Adds one for each matching slot rather than stopping at the first, so a check for 1 also
        // fails when an item was handed out twice.
        for (int i = 1; i <= 4; ++i) n += ui()->getItemSlot(i)->getTag() == itemNo;
        return n;
    }
    // Leaves an item that is already selected untouched, so no second tap reaches its slot. If no
    // slot holds the item nothing is tapped, and the check at the end fails.
    void select(int itemNo) {
        if (ui()->getSelectedItemNo() == itemNo) return;
        for (int i = 1; i <= 4; ++i)
            if (ui()->getItemSlot(i)->getTag() == itemNo) {
                h->tapNode(ui()->getItemSlot(i));
                break;
            }
        // Reads the number from the room container, not from the bar as above, so it also proves
        // that the selection has reached the rooms.
        ASSERT_EQ(comm()->getSelectedItemNo(), itemNo);
    }
    void toRoom(int room) {
        // The button swaps the two rooms, so it is tapped only when the other one is showing; an
        // extra tap would lead away from the wanted room.
        if (comm()->getShowRoomNo() != room) h->tapNode(ui()->getChangeRoomButton());
    }
    void closeUp() { h->tapNode(ui()->getBackButton()); }
    // The switch is in room A, so this leaves room A showing. A caller that wants something in
    // room B must call toRoom(2) afterwards.
    void switchLight() {
        toRoom(1);
        h->tapNode(button(comm()->getRoomA(), "onLightBtn"));
    }

    void catchFish() {
        toRoom(1);
        engine::ControlButton* fish = button(a, "onItemKingyo");
        // This tap finds the fish at rest and only starts the leap. The second tap, six steps
        // later, makes the catch because the fish is then far enough above its start.
        h->tapNode(fish);
        h->step(6);  // well up in its leap
        h->tapNode(fish);
        ASSERT_EQ(inBar(GS::ITEM_FISH), 1);
    }
    void takeCollar() {
        toRoom(1);
        // The drawer has to be open first, because the collar's button is not drawn while it is
        // shut. The last tap shuts it again.
        h->tapNode(button(a, "onRackBottomBtn"));
        h->tapNode(button(a, "onItem", GS::ITEM_COLLAR));
        h->tapNode(button(a, "onRackBottomBtn"));
        ASSERT_EQ(inBar(GS::ITEM_COLLAR), 1);
    }
    void growAndTakeMushroom() {
        toRoom(2);
        h->tapNode(button(b, "onZoomControl", 0));
        h->tapNode(button(zoom, "onItem", GS::ITEM_SPRAYER));
        // The close-up hides room B's main view, bowl included, so it must be closed before the
        // sprayer can be used.
        closeUp();
        select(GS::ITEM_SPRAYER);
        h->tapNode(b->getBowlControl());
        h->tapNode(button(b, "onItem", GS::ITEM_MUSHROOM));
        ASSERT_EQ(inBar(GS::ITEM_MUSHROOM), 1);
    }
    void takeStar() {
        // The star can be taken only with the light off. The second switch puts the light on again
        // for the steps that follow, and leaves room A showing.
        switchLight();
        toRoom(2);
        h->tapNode(button(off, "onItem", GS::ITEM_STAR));
        switchLight();
        ASSERT_EQ(inBar(GS::ITEM_STAR), 1);
    }
    void feedCatInRoom(int room) {
        select(GS::ITEM_FISH);
        toRoom(room);
        // The cast gives both branches one type; pointers to the two unrelated layer classes would
        // not mix in a conditional expression.
        h->tapNode(button(room == 1 ? static_cast<engine::Node*>(a) : b, "onCat"));
    }
    void openBoard() {
        toRoom(2);
        h->tapNode(button(b, "onZoomControl", 1));
        ASSERT_TRUE(zoom1->isDrawn());
    }
    /// Selects the item (if it is in the bar) and taps the hollow tagged `hollow`.
    void setInto(int hollow, int itemNo) {
        // Item 0 means tap without selecting: whatever is selected at that moment stays selected.
        // Hollows are tagged with the number of the item they take, so a right pair has two equal
        // arguments.
        if (itemNo) select(itemNo);
        h->tapNode(button(zoom1, "onItemHollow", hollow));
    }

    Trick11A* a = nullptr;
    Trick11B* b = nullptr;
    Trick11BZoom* zoom = nullptr;
    Trick11BZoom1* zoom1 = nullptr;
    Trick11BOff* off = nullptr;
};

TEST_F(Stage11, AssemblyPlacesTheCloseUpsAndReplacesTheRoomsBowl) {
    // Both the room and the trick layer have a goldfish; only the trick layer's may show, or two
    // would be seen.
    EXPECT_FALSE(comm()->getRoomA()->getKingyo()->isVisible());
    EXPECT_TRUE(a->getKingyo()->isDrawn());
    EXPECT_EQ(zoom->getTag(), 88);
    EXPECT_EQ(zoom1->getTag(), 188);
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_FALSE(zoom1->isVisible());
    EXPECT_EQ(comm()->getCommentLayer()->getChildrenCount(), 1u);
    EXPECT_FALSE(comm()->getCommentLayer()->isVisible());
    // The cat's words are drawn over the guide cat, not under it.
    EXPECT_GT(comm()->getCommentLayer()->getZOrder(), comm()->getCatFigure()->getZOrder());

    // The plant stand opens 88, the board (tag 1) opens 188.
    toRoom(2);
    // Read after the room switch, so the difference covers the close-up's sound alone.
    int sounds = played("sounds/roomChange.mp3");
    h->tapNode(button(b, "onZoomControl", 0));
    EXPECT_EQ(played("sounds/roomChange.mp3"), sounds + 1);
    EXPECT_TRUE(zoom->isDrawn());
    EXPECT_FALSE(zoom1->isDrawn());
    EXPECT_FALSE(comm()->getRoomB()->getMainView()->isVisible());
    EXPECT_EQ(stage->getZoomRoom(), 2);
    EXPECT_EQ(stage->getZoomTag(), 88);
    closeUp();
    EXPECT_FALSE(zoom->isVisible());
    openBoard();
    EXPECT_EQ(stage->getZoomTag(), 188);
}

TEST_F(Stage11, TheGoldfishIsCaughtOnlyWhenMoreThanTenPointsUp) {
    const float start = a->getKingyoStartY();
    // The limit itself does not count: at 10 points up the fish leaps, at 10.5 it is caught.
    struct Case {
        float above;
        bool caught;
    } cases[] = {{0, false}, {10, false}, {10.5f, true}, {150, true}};
    for (const Case& c : cases) {
        // Every case needs a fresh stage, as a caught fish leaves the bowl empty for the next one.
        ASSERT_TRUE(openStage());
        int splashes = played("sounds/fishSe.mp3");
        // With the animation stopped and the handler called directly, no frame can move the fish
        // away from the exact height set here.
        a->getAnimationManager()->stop();
        a->getKingyo()->setPositionY(start + c.above);
        a->onItemKingyo(button(a, "onItemKingyo"));
        EXPECT_EQ(inBar(GS::ITEM_FISH), c.caught ? 1 : 0) << c.above;
        EXPECT_EQ(a->getKingyo()->isVisible(), !c.caught) << c.above;
        // Not caught: it leaps instead.
        EXPECT_EQ(played("sounds/fishSe.mp3") - splashes, c.caught ? 0 : 1) << c.above;
        EXPECT_EQ(a->getAnimationManager()->runningSequenceName(), c.caught ? "" : "kingyoAnime")
            << c.above;
    }
}

TEST_F(Stage11, ATapMakesTheRestingFishLeapAndItLandsWhereItStarted) {
    engine::ControlButton* fish = button(a, "onItemKingyo");
    const float start = a->getKingyoStartY();
    h->tapNode(fish);
    EXPECT_EQ(played("sounds/fishSe.mp3"), 1);
    EXPECT_EQ(inBar(GS::ITEM_FISH), 0);
    float highest = start;
    // Sixty steps cover the whole leap, so the loop sees both the highest point and the landing.
    for (int i = 0; i < 60; ++i) {
        h->step();
        highest = std::max(highest, a->getKingyo()->getPositionY());
    }
    // The leap must rise well past the catch height, or a player would have hardly any time to
    // tap.
    EXPECT_GT(highest, start + Trick11A::kCatchHeight + 50);
    // A landing above the start would bring the resting fish nearer to the catch height with every
    // leap.
    EXPECT_FLOAT_EQ(a->getKingyo()->getPositionY(), start);
    // Still resting after the leap: the next tap leaps again rather than catching.
    h->tapNode(fish);
    EXPECT_EQ(inBar(GS::ITEM_FISH), 0);
    EXPECT_EQ(played("sounds/fishSe.mp3"), 2);

    // Caught in the air, once; then the bowl is empty and taps do nothing.
    h->step(6);
    h->tapNode(fish);
    EXPECT_EQ(inBar(GS::ITEM_FISH), 1);
    EXPECT_EQ(played("sounds/ItemGetSe.mp3"), 1);
    h->tapNode(fish);
    EXPECT_EQ(inBar(GS::ITEM_FISH), 1);
    EXPECT_EQ(played("sounds/fishSe.mp3"), 2);
}

TEST_F(Stage11, TheFishGoesToOneCatOnlyAndOnlyRoomAsCatMeows) {
    for (int first : {1, 2}) {
        ASSERT_TRUE(openStage());
        // Without the fish selected neither cat reacts.
        toRoom(first);
        h->tapNode(button(first == 1 ? static_cast<engine::Node*>(a) : b, "onCat"));
        EXPECT_EQ(inBar(GS::ITEM_BONE), 0) << first;

        catchFish();
        // Both counts are taken after the catch, which plays the pickup sound itself; from here on
        // a silent bone leaves that count unchanged.
        int pickups = played("sounds/ItemGetSe.mp3");
        int meows = played("sounds/catVoiceSe.mp3");
        feedCatInRoom(first);
        EXPECT_EQ(inBar(GS::ITEM_FISH), 0) << first;
        EXPECT_EQ(inBar(GS::ITEM_BONE), 1) << first;
        EXPECT_EQ(ui()->getSelectedItemNo(), 0) << first;
        EXPECT_EQ(played("sounds/ItemGetSe.mp3"), pickups) << "the bone comes silently";
        EXPECT_EQ(played("sounds/catVoiceSe.mp3") - meows, first == 1 ? 1 : 0) << first;
        // Feeding either cat must mark both layers, since each cat checks its own layer's flag.
        EXPECT_TRUE(a->isFishGiven() && b->isFishGiven()) << first;
        // "Yum!" for a moment.
        EXPECT_TRUE(comm()->getCommentLayer()->isVisible()) << first;
        h->stepSeconds(1.6);
        EXPECT_FALSE(comm()->getCommentLayer()->isVisible()) << first;

        // The other cat has had its share too: even with a fish selected it does nothing.
        int other = first == 1 ? 2 : 1;
        toRoom(other);
        // The fish has left the bar, so it cannot be selected by a tap. Setting the number
        // directly shows that the flag, not the missing item, stops the second cat.
        comm()->setSelectedItemNo(GS::ITEM_FISH);
        h->tapNode(button(other == 1 ? static_cast<engine::Node*>(a) : b, "onCat"));
        EXPECT_EQ(inBar(GS::ITEM_BONE), 1) << first;
        EXPECT_EQ(played("sounds/catVoiceSe.mp3") - meows, first == 1 ? 1 : 0) << first;
        comm()->setSelectedItemNo(0);
    }
}

TEST_F(Stage11, TheStarIsThereOnlyInTheDark) {
    toRoom(2);
    engine::ControlButton* star = button(off, "onItem", GS::ITEM_STAR);
    EXPECT_FALSE(star->isDrawn());
    // Taps the spot on the screen where the star would be, as a player guessing its place in the
    // light would.
    h->tap(testsupport::Harness::centerOf(star));
    EXPECT_EQ(inBar(GS::ITEM_STAR), 0);

    switchLight();
    toRoom(2);
    ASSERT_TRUE(star->isDrawn());
    h->tapNode(star);
    EXPECT_EQ(inBar(GS::ITEM_STAR), 1);
    EXPECT_FALSE(off->getItemStar()->isVisible());
    // Gone for good, even in the dark.
    h->markLog();
    // Called directly, so that the handler's own check for a taken star is tested and not just
    // whether a tap can reach the button.
    off->onItem(star);
    EXPECT_TRUE(h->logContains("アイテム取得済み"));
    EXPECT_EQ(inBar(GS::ITEM_STAR), 1);
}

TEST_F(Stage11, OnlyTheMistSprayerGrowsTheMushroomAndItIsUsedUp) {
    // The collar serves as the wrong item for the bowl.
    takeCollar();
    toRoom(2);
    h->tapNode(b->getBowlControl());  // nothing selected
    select(GS::ITEM_COLLAR);
    h->tapNode(b->getBowlControl());
    EXPECT_FALSE(b->getItemKinoko()->isVisible());
    EXPECT_EQ(played("sounds/kinokoSe.mp3"), 0);
    // The mushroom's button is not there while nothing grows.
    EXPECT_FALSE(button(b, "onItem", GS::ITEM_MUSHROOM)->isDrawn());

    h->tapNode(button(b, "onZoomControl", 0));
    h->tapNode(button(zoom, "onItem", GS::ITEM_SPRAYER));
    // The second tap must not put another sprayer in the bar.
    h->tapNode(button(zoom, "onItem", GS::ITEM_SPRAYER));
    EXPECT_EQ(inBar(GS::ITEM_SPRAYER), 1);
    closeUp();
    select(GS::ITEM_SPRAYER);
    h->tapNode(b->getBowlControl());
    EXPECT_EQ(played("sounds/kinokoSe.mp3"), 1);
    EXPECT_EQ(inBar(GS::ITEM_SPRAYER), 0);
    EXPECT_TRUE(b->getItemKinoko()->isDrawn());

    h->tapNode(button(b, "onItem", GS::ITEM_MUSHROOM));
    EXPECT_EQ(inBar(GS::ITEM_MUSHROOM), 1);
    EXPECT_FALSE(b->getItemKinoko()->isVisible());
    // The bowl is just a bowl again.
    h->tapNode(b->getBowlControl());
    EXPECT_EQ(inBar(GS::ITEM_MUSHROOM), 1);
    EXPECT_EQ(played("sounds/kinokoSe.mp3"), 1);
}

TEST_F(Stage11, EachHollowTakesOnlyItsOwnItemAndTheFourthUnlocksTheDoor) {
    // The order keeps within the four slots: the fish turns into the bone and the sprayer is used
    // up for the mushroom, so collar, bone, mushroom and star fill the bar exactly.
    takeCollar();
    catchFish();
    feedCatInRoom(2);
    growAndTakeMushroom();
    takeStar();
    openBoard();

    // None selected, or the wrong item: nothing changes.
    setInto(GS::ITEM_COLLAR, 0);
    setInto(GS::ITEM_BONE, GS::ITEM_COLLAR);
    setInto(GS::ITEM_COLLAR, GS::ITEM_STAR);
    for (int hollow : {GS::ITEM_COLLAR, GS::ITEM_MUSHROOM, GS::ITEM_STAR, GS::ITEM_BONE})
        EXPECT_FALSE(zoom1->getWallPicture(hollow)->isVisible()) << hollow;
    // A refused item stays in the bar, so both wrong tries must leave the collar and the star
    // there.
    EXPECT_EQ(inBar(GS::ITEM_COLLAR) + inBar(GS::ITEM_STAR), 2);
    EXPECT_EQ(played("sounds/deviceBtnSe.mp3"), 0);

    // The star goes in even though the others are empty, and leaves the bar.
    setInto(GS::ITEM_STAR, GS::ITEM_STAR);
    EXPECT_TRUE(zoom1->getWallPicture(GS::ITEM_STAR)->isVisible());
    EXPECT_EQ(inBar(GS::ITEM_STAR), 0);
    EXPECT_EQ(played("sounds/deviceBtnSe.mp3"), 1);
    EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key1.png");

    setInto(GS::ITEM_COLLAR, GS::ITEM_COLLAR);
    setInto(GS::ITEM_MUSHROOM, GS::ITEM_MUSHROOM);
    // With three of four hollows filled the door is still locked; only the last one, whichever it
    // is, may play the key sound.
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 0);
    EXPECT_NE(a->getCatKeyHoleControl()->getTag(), 1);
    setInto(GS::ITEM_BONE, GS::ITEM_BONE);
    EXPECT_TRUE(zoom1->isComplete());
    // One sound for each item that went in; the refused tries above added none.
    EXPECT_EQ(played("sounds/deviceBtnSe.mp3"), 4);
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 1);
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key2.png");
    EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(ui()->getItemSlot(i)->getTag(), 0) << i;
}

TEST_F(Stage11, TheDoorStaysShutUntilUnlockedThenOpensToTheWayOut) {
    engine::ControlButton* keyhole = a->getCatKeyHoleControl();
    h->tapNode(keyhole);
    EXPECT_EQ(played("sounds/lockSe.mp3"), 1);
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor1.png");
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());

    // Reports the solved board straight to the door layer, so this test does not depend on the
    // four items.
    a->Trick11ACatActionSelector();
    h->tapNode(keyhole);
    // Still 1 from the locked try: an unlocked keyhole opens the door without rattling.
    EXPECT_EQ(played("sounds/lockSe.mp3"), 1);
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_FALSE(keyhole->isDrawn()) << "the keyhole's button leaves with the keyhole";
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_TRUE(comm()->getRoomA()->getClearControl()->isDrawn());
}

TEST_F(Stage11, DrawersFollowTheirButtonsTagAndTheCollarIsGivenOnce) {
    engine::ControlButton* top = button(a, "onRackTopBtn");
    engine::ControlButton* bottom = button(a, "onRackBottomBtn");
    // A drawer whose button starts at 0 counts as open: the first touch shuts it.
    top->setTag(0);
    a->getRackOpenTop()->setVisible(true);
    h->tapNode(top);
    EXPECT_EQ(top->getTag(), -1);
    EXPECT_FALSE(a->getRackOpenTop()->isVisible());
    h->tapNode(top);
    EXPECT_EQ(top->getTag(), 1);
    EXPECT_TRUE(a->getRackOpenTop()->isVisible());
    EXPECT_FALSE(comm()->getRoomA()->getRackOpenTop()->isVisible())
        << "room A's own drawer stays shut";

    engine::ControlButton* collar = button(a, "onItem", GS::ITEM_COLLAR);
    EXPECT_FALSE(collar->isDrawn());
    h->tapNode(bottom);
    ASSERT_TRUE(collar->isDrawn());
    h->tapNode(collar);
    EXPECT_EQ(inBar(GS::ITEM_COLLAR), 1);
    EXPECT_FALSE(a->getItemKubiwa()->isVisible());
    EXPECT_FALSE(collar->isVisible());
    h->markLog();
    a->onItem(collar);
    EXPECT_TRUE(h->logContains("アイテム取得済み"));
    EXPECT_EQ(inBar(GS::ITEM_COLLAR), 1);
    // Two taps on the top drawer and one on the bottom make three; taking the collar adds none.
    EXPECT_EQ(played("sounds/rackOpenSe.mp3"), 3);
}

TEST_F(Stage11, LayersWithoutTheirDelegatesSkipTheReports) {
    // Read on their own, outside the rooms: nothing to report to, nothing breaks.
    engine::RefPtr<Trick11> t = Trick11::create();
    ASSERT_TRUE(t && t->a && t->b && t->zoom1);
    // The keyhole is unlocked even with no room container to tell.
    t->a->Trick11ACatActionSelector();
    EXPECT_EQ(t->a->getCatKeyHoleControl()->getTag(), 1);
    // Without a delegate there is no selected item to ask for, so the cat must not count as fed.
    t->b->onCat(nullptr);
    t->zoom1->onItemHollow(nullptr);
    t->b->onZoomControl(nullptr);
    EXPECT_FALSE(t->b->isFishGiven());
}

}  // namespace
