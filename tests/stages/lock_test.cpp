// The symbol-order lock: symbol cycles, the order string, when the answer is compared, what a
// solved lock ignores; and every lock stage cleared with its answer through the touch path.
#include "engine/Caches.h"
#include "stages/LockStage.h"

using engine::MenuItem;
using engine::Sprite;

namespace {

// Values outside a set's range matter as much as those inside: digits send 10, 57 and -1 to 0 and
// show num/0.png for them, while stage 7's pictures run from 1 to 6 and send both 0 and 9 to 1.
TEST(SymbolSets, CyclesAndFrames) {
    struct Case {
        const SymbolSet& set;
        int n;
        // The symbol that one press leads to from n. At the end of a set it wraps to that set's
        // first symbol, which is 1 for stages 7 and 13 but 0 for special 2 and the digits.
        int next;
        const char* frame;  // what n itself shows
    } cases[] = {
        {SymbolSet::stage7Pictures(), 1, 2, "c_cotfood.png"},
        {SymbolSet::stage7Pictures(), 3, 4, "c_jarasi.png"},
        {SymbolSet::stage7Pictures(), 5, 6, "c_cap.png"},
        {SymbolSet::stage7Pictures(), 6, 1, "c_boll.png"},
        {SymbolSet::stage7Pictures(), 0, 1, "c_cotfood.png"},  // below the table: default frame
        {SymbolSet::stage7Pictures(), 9, 1, "c_cotfood.png"},
        {SymbolSet::stage13Pictures(), 4, 5, "c_banana.png"},
        {SymbolSet::stage13Pictures(), 5, 1, "c_nasu.png"},
        {SymbolSet::special2Pictures(), 0, 1, "c_pig.png"},
        {SymbolSet::special2Pictures(), 3, 4, "c_cuttlefish.png"},
        {SymbolSet::special2Pictures(), 4, 0, "c_batterya.png"},
        {SymbolSet::digits(), 0, 1, "num/0.png"},
        {SymbolSet::digits(), 8, 9, "num/8.png"},
        {SymbolSet::digits(), 9, 0, "num/9.png"},
        {SymbolSet::digits(), 10, 0, "num/0.png"},
        {SymbolSet::digits(), 57, 0, "num/0.png"},
        {SymbolSet::digits(), -1, 0, "num/0.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.set.next(c.n), c.next) << c.frame << " n=" << c.n;
        EXPECT_EQ(c.set.frameFor(c.n), c.frame) << "n=" << c.n;
    }
}

/// A digit lock built in code (no layout), counting how often it reports open.
class CodeLock : public SymbolOrderLock {
  public:
    static CodeLock* create(const char* answer, int buttons) {
        auto* l = new CodeLock(answer, buttons);
        return engine::autoreleased(l, l->init());
    }
    // Counted apart from isSolved(), so that a lock reporting its opening twice would show up.
    int opens = 0;

  protected:
    CodeLock(const char* answer, int buttons)
        : SymbolOrderLock(SymbolSet::digits(), answer, buttons) {}
    void opened() override { ++opens; }
};

class Lock : public LockStage {
  protected:
    /// A lock with `buttons` buttons showing the given starting digits.
    CodeLock* build(const char* answer, std::vector<int> start) {
        // The frames must be in the cache before any sprite below is made, since sprites are
        // looked up there by frame name.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/comm.plist");
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/default.plist");
        CodeLock* l = CodeLock::create(answer, int(start.size()));
        keyhole = Sprite::createWithSpriteFrameName("room_c_key1.png");
        l->addChild(keyhole);
        // With no layout to bind the members, they are handed over by name, so the strings must
        // match the names the lock expects.
        l->onAssignMember(l, "catKeyHole", keyhole);
        for (size_t i = 0; i < start.size(); ++i) {
            MenuItem* item = MenuItem::create(Sprite::createWithSpriteFrameName("num/0.png"));
            // The tag is the button's current digit, and presses count on from it. The sprite made
            // above shows 0 whatever the starting digit is.
            item->setTag(start[i]);
            l->addChild(item);
            // Names count from 1: start[0] goes to changeItem1, the button that press(l, 1)
            // reaches.
            l->onAssignMember(l, ("changeItem" + std::to_string(i + 1)).c_str(), item);
        }
        // Run only once the keyhole and every button are bound.
        return h->runLayer(l);
    }
    // Calls the handler directly, without a touch, so these tests depend on no button position.
    void press(CodeLock* l, int button) { l->onChangeItem(l->getChangeItem(button)); }
    // Belongs to the lock built last; each build() replaces it.
    Sprite* keyhole = nullptr;
};

TEST_F(Lock, OpensOnThePressThatCompletesTheRowWhicheverButtonItIs) {
    // Each row is one press away from the answer; the press may come on any button.
    struct Case {
        std::vector<int> start;
        // Counted from 1; 0 means that no button is pressed.
        int button;
    } cases[] = {
        {{1, 1, 7, 8}, 1}, {{2, 0, 7, 8}, 2}, {{2, 1, 6, 8}, 3},
        {{2, 1, 7, 7}, 4}, {{9, 1, 7, 8}, 0},  // no press yet: shut although the row is not far off
    };
    // In the first row button 1 goes from 1 to 2, in the second button 2 from 0 to 1, and so on.
    // The last row would need three presses of button 1 (9, 0, 1, 2).
    for (const Case& c : cases) {
        CodeLock* l = build("2_1_7_8_", c.start);
        if (c.button) press(l, c.button);
        bool shouldOpen = c.button != 0;
        EXPECT_EQ(l->isSolved(), shouldOpen) << "button " << c.button;
        EXPECT_EQ(l->opens, shouldOpen ? 1 : 0) << "button " << c.button;
        EXPECT_EQ(frameOf(keyhole), shouldOpen ? "room_c_key2.png" : "room_c_key1.png");
        if (shouldOpen) {
            EXPECT_EQ(l->getCurrentOrder(), "2_1_7_8_");
            EXPECT_TRUE(h->logContains("now:2_1_7_8_, checkItem:2_1_7_8_"));
            EXPECT_TRUE(h->logContains("正解！"));
            EXPECT_EQ(played("sounds/useKeySe.mp3"), 1);
        }
        // Sounds and log lines are checked per row, so what one row leaves behind must not count
        // for the next.
        h->audio().clear();
        h->markLog();
    }
}

TEST_F(Lock, AWrongRowKeepsTheLockLiveAndShut) {
    CodeLock* l = build("2_1_7_8_", {0, 0, 0, 0});
    // Eight presses take button 4 from 0 to 8 and one takes button 1 to 1, which makes nine button
    // sounds in all.
    for (int i = 0; i < 8; ++i) press(l, 4);
    press(l, 1);
    EXPECT_EQ(l->getCurrentOrder(), "1_0_0_8_");
    EXPECT_FALSE(l->isSolved());
    EXPECT_EQ(l->opens, 0);
    EXPECT_EQ(played("sounds/deviceBtnSe.mp3"), 9);
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 0);
    EXPECT_TRUE(h->logContains("now:1_0_0_8_, checkItem:2_1_7_8_"));
    EXPECT_FALSE(h->logContains("正解！"));
    // Still live: the right row opens it afterwards.
    press(l, 1);
    press(l, 2);
    // Button 3 climbs from 0 to 7 while button 4 still shows its 8, so only the last of these
    // presses completes 2_1_7_8_ and the lock opens once.
    for (int i = 0; i < 7; ++i) press(l, 3);
    EXPECT_TRUE(l->isSolved());
    EXPECT_EQ(l->opens, 1);
}

TEST_F(Lock, AStartingRowThatSpellsTheAnswerOpensOnlyAfterAFullCycle) {
    CodeLock* l = build("2_1_7_8_", {2, 1, 7, 8});
    EXPECT_FALSE(l->isSolved());
    // The order string stays empty until a press writes it, which is why a matching start goes
    // unnoticed.
    EXPECT_EQ(l->getCurrentOrder(), "");
    // Nine presses take button 2 from 1 up through 9 to 0, and none of the rows on the way
    // matches.
    for (int i = 0; i < 9; ++i) press(l, 2);
    EXPECT_FALSE(l->isSolved()) << "button 2 shows " << l->getChangeItem(2)->getTag();
    press(l, 2);  // tenth press: back round to 1
    EXPECT_EQ(l->getChangeItem(2)->getTag(), 1);
    EXPECT_TRUE(l->isSolved());
    EXPECT_EQ(l->opens, 1);
}

TEST_F(Lock, ASolvedLockIgnoresPresses) {
    CodeLock* l = build("2_1_7_8_", {2, 1, 7, 7});
    press(l, 4);
    ASSERT_TRUE(l->isSolved());
    // Taken after the opening press, so its own sounds are not counted against the ignored ones.
    int sounds = int(effects().size());
    h->markLog();
    for (int b = 1; b <= 4; ++b) press(l, b);
    // Had the presses counted, every digit would have moved on by one, giving 3_2_8_9_.
    EXPECT_EQ(l->getNowOrder(), "2_1_7_8_");
    EXPECT_EQ(l->getChangeItem(4)->frameName(), "num/8.png");
    EXPECT_EQ(int(effects().size()), sounds);  // not even the button sound
    EXPECT_EQ(l->opens, 1);
    EXPECT_FALSE(h->logContains("now:"));
}

TEST_F(Lock, TheOrderStringIsComparedAsExactText) {
    // The answer's trailing "_" belongs to it: without it no row matches.
    CodeLock* l = build("2_1_7_8", {2, 1, 7, 7});
    // The row reads 2, 1, 7, 8, yet the text written ends in "_" and so differs from this answer.
    press(l, 4);
    EXPECT_EQ(l->getCurrentOrder(), "2_1_7_8_");
    EXPECT_FALSE(l->isSolved());
    // Three buttons write three numbers.
    CodeLock* three = build("4_1_2_", {4, 1, 1});
    press(three, 3);
    EXPECT_EQ(three->getCurrentOrder(), "4_1_2_");
    EXPECT_TRUE(three->isSolved());
}

TEST_F(Lock, APressShowsTheNewSymbolPressedAndReleased) {
    CodeLock* l = build("2_1_7_8_", {9, 0, 0, 0});
    MenuItem* b1 = l->getChangeItem(1);
    // Starts from 9, so the first press also covers the wrap to 0.
    press(l, 1);
    EXPECT_EQ(b1->getTag(), 0);
    EXPECT_EQ(frameOf(b1->getNormalImage()), "num/0.png");
    EXPECT_EQ(frameOf(b1->getSelectedImage()), "num/0.png");
    press(l, 1);
    EXPECT_EQ(frameOf(b1->getNormalImage()), "num/1.png");
    EXPECT_EQ(frameOf(b1->getSelectedImage()), "num/1.png");
    // The two states need a sprite each, as one node cannot have two places in the tree.
    EXPECT_NE(b1->getNormalImage(), b1->getSelectedImage());
}

TEST_F(Lock, FramesDroppedFromTheCacheComeBackFromTheSymbolsAtlas) {
    CodeLock* l = build("2_1_7_8_", {0, 0, 0, 0});
    // A screen built meanwhile emptied the cache of every frame not on show.
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    // Without this the test could pass on a frame that had never left the cache.
    ASSERT_EQ(engine::SpriteFrameCache::instance().find("num/5.png"), nullptr);
    for (int i = 0; i < 5; ++i) press(l, 1);
    EXPECT_EQ(l->getChangeItem(1)->frameName(), "num/5.png");
}

}  // namespace

// ---------------------------------------------------------------- the lock stages

namespace {

// Adds nothing to the fixture; it gives the stage tests a suite name of their own.
class LockStages : public LockStage {};

TEST_F(LockStages, EachOpensWithItsAnswerAndClearsThroughTheDoor) {
    struct Case {
        int stageNo;
        const char* answer;
        // A near miss: one digit off for 7 and 18, the right digits in another order for 8 and 20.
        const char* wrong;
    } cases[] = {
        {7, "3_6_1_5_", "3_6_1_4_"},
        {8, "2_1_7_8_", "8_7_1_2_"},
        {18, "6_3_2_6_", "6_3_2_5_"},
        {20, "0_3_5_5_", "3_5_5_0_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageNo);
        ASSERT_TRUE(openLockStage(c.stageNo));
        EXPECT_EQ(lock->getAnswer(), c.answer);
        openCloseUp();
        ASSERT_TRUE(lock->isDrawn());
        enter(c.wrong);
        EXPECT_FALSE(lock->isSolved());
        // The door's keyhole button is hidden while the lock is shut, so a wrong row gives no way
        // on.
        EXPECT_FALSE(door->getCatKeyHoleControl()->isVisible());
        enter(c.answer);
        EXPECT_TRUE(lock->isSolved());
        EXPECT_EQ(frameOf(lock->getCatKeyHole()), "room_c_key2.png");

        // The solved lock stays up for this delay; only then does the close-up give way to the
        // room and its keyhole button.
        h->stepSeconds(LockCatDoor::kClearDelay);
        EXPECT_FALSE(lock->isDrawn());
        EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
        EXPECT_TRUE(door->getCatKeyHoleControl()->isDrawn());
        h->tapNode(door->getCatKeyHoleControl());
        EXPECT_EQ(frameOf(door->getCatDoor()), "room_a_catdoor2.png");

        // The way out takes the finger, not the keyhole button under it.
        engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
        ASSERT_TRUE(exit->isDrawn());
        EXPECT_EQ(exit->getTag(), c.stageNo);
        h->tapNode(exit);
        EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
        EXPECT_EQ(played("sounds/clearDoor.mp3"), 1);
        // The scene is looked at one step after the tap on the exit.
        h->step();
        EXPECT_EQ(h->scene()->getChildren().front()->className(), "ResultScene");
        h->audio().clear();
    }
}

}  // namespace
