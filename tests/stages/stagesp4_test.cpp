// Special stage 4: the pipe board in room B. Each tap turns a piece a quarter turn; a second after
// the last tap the board is checked, and a joined pipe unlocks the cat door in room A (0.8 s
// later, with room A brought back into view). The keyhole button is there from the start and
// plays the lock sound until then.
#include <algorithm>

#include "Trick/TrickSp4.h"
#include "stages/LockStage.h"

namespace {

class StageSp4 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(open(-4));
        a = find<TrickSp4A>(comm()->getRoomA());
        b = find<TrickSp4B>(comm()->getRoomB());
        board = find<TrickSp4BZoom>(comm()->getRoomB());
        ASSERT_TRUE(a && b && board);
        for (int n = 1; n <= TrickSp4BZoom::kMarks; ++n) ASSERT_TRUE(board->getMark(n)) << n;
    }
    RoomB* roomB() const { return comm()->getRoomB(); }
    int angle(int n) const { return int(board->getMark(n)->getRotation()); }
    void openBoard() {
        h->tapNode(ui()->getChangeRoomButton());
        h->tapNode(findSelector(b, "onZoomControl"));  // the pipe box
        ASSERT_TRUE(board->isDrawn());
    }
    void turn(int n, int times = 1) {
        for (int i = 0; i < times; ++i) h->tapNode(board->getMark(n));
    }
    /// Turns every piece until it joins, the way a player would.
    void joinPipe() {
        for (int n = 1; n <= TrickSp4BZoom::kMarks; ++n)
            for (int i = 0; i < 4 && !TrickSp4BZoom::isRightAngle(n, angle(n)); ++i) turn(n);
    }
    int logCount(const std::string& line) const {
        auto lines = h->logLines();
        return int(std::count(lines.begin(), lines.end(), line));
    }

    TrickSp4A* a = nullptr;
    TrickSp4B* b = nullptr;
    TrickSp4BZoom* board = nullptr;
};

TEST(Sp4Board, TurnsAndRightAngles) {
    struct Turn {
        int from, to;
    } turns[] = {{0, 90},   {90, 180},  {180, 270}, {270, 0},
                 {45, 135}, {225, 315}, {315, 0},   {359, 0}};
    for (const Turn& t : turns) EXPECT_EQ(TrickSp4BZoom::nextRotation(t.from), t.to) << t.from;

    // Required angles of pieces 1 to 10; pieces 3 and 9 (straight) join in two positions.
    const int need[] = {180, 0, 0, 90, 270, 90, 270, 90, 90, 270};
    for (int n = 1; n <= 10; ++n) {
        for (int r : {0, 90, 180, 270}) {
            bool right = r == need[n - 1] || (n == 3 && r == 180) || (n == 9 && r == 270);
            EXPECT_EQ(TrickSp4BZoom::isRightAngle(n, r), right) << "piece " << n << " at " << r;
        }
    }
    EXPECT_FALSE(TrickSp4BZoom::isRightAngle(1, 540));
    EXPECT_FALSE(TrickSp4BZoom::isRightAngle(11, 0));
}

TEST_F(StageSp4, LayersSitInTheirPlacesAndTheBoardStartsHidden) {
    EXPECT_EQ(a->getParent(), comm()->getRoomA()->getMainView());
    EXPECT_EQ(b->getParent(), roomB()->getMainView());
    EXPECT_EQ(board->getParent(), roomB()->getZoomContainer());
    EXPECT_EQ(board->getTag(), 88);
    EXPECT_FALSE(board->isVisible());
    EXPECT_TRUE(a->getCatKeyHoleControl()->isDrawn());
    EXPECT_NE(a->getCatKeyHoleControl()->getTag(), TrickSp4A::kUnlockedTag);
    EXPECT_EQ(a->getZoomControl(), nullptr);
    EXPECT_EQ(a->getCatDoorItem(), nullptr);

    openBoard();
    EXPECT_TRUE(h->logContains("TrickSp4B::onZoomControl"));
    EXPECT_EQ(stage->getZoomRoom(), 2);
    EXPECT_EQ(stage->getZoomTag(), 88);
    EXPECT_FALSE(roomB()->getMainView()->isVisible());
}

TEST_F(StageSp4, BeforeTheUnlockTheKeyholeOnlyPlaysTheLockSound) {
    h->tapNode(a->getCatKeyHoleControl());
    h->tapNode(a->getCatKeyHoleControl());
    EXPECT_EQ(played("sounds/lockSe.mp3"), 2);
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 0);
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor1.png");
    EXPECT_TRUE(a->getCatDoorKeyhole()->isVisible());
    EXPECT_FALSE(comm()->getRoomA()->getClearControl()->isVisible());
    EXPECT_FALSE(h->logContains("猫ドアオープン"));
}

TEST_F(StageSp4, PiecesTurnAQuarterAtATime) {
    openBoard();
    int start = angle(4);
    turn(4, 4);
    EXPECT_EQ(angle(4), start);
    EXPECT_EQ(played("sounds/deviceBtnSe.mp3"), 4);

    // A piece standing between the quarters falls in step after one full turn.
    board->getMark(7)->setRotation(45);
    int seen[5];
    for (int& r : seen) {
        turn(7);
        r = angle(7);
    }
    EXPECT_EQ(seen[0], 135);
    EXPECT_EQ(seen[1], 225);
    EXPECT_EQ(seen[2], 315);
    EXPECT_EQ(seen[3], 0);
    EXPECT_EQ(seen[4], 90);
}

TEST_F(StageSp4, AWrongBoardIsCheckedOnceASecondAfterTheLastTurnAndOnlyLogged) {
    openBoard();
    turn(1);  // 90 -> 180: right now, the rest of the starting board is not
    h->stepSeconds(0.5);
    turn(2);  // 270 -> 0: right
    h->stepSeconds(0.9);
    EXPECT_EQ(logCount("3:90"), 0);  // the first turn's check was called off
    h->stepSeconds(0.1);
    // Only the pieces still wrong are named, each with its angle.
    EXPECT_EQ(logCount("3:90"), 1);
    EXPECT_EQ(logCount("9:0"), 1);
    EXPECT_EQ(logCount("1:180"), 0);
    EXPECT_EQ(logCount("2:0"), 0);
    EXPECT_EQ(logCount("6:90"), 0);  // piece 6 starts right
    EXPECT_EQ(logCount("正解"), 0);
    h->stepSeconds(2);
    EXPECT_EQ(logCount("3:90"), 1);
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 0);
    EXPECT_TRUE(board->isDrawn());
    EXPECT_NE(a->getCatKeyHoleControl()->getTag(), TrickSp4A::kUnlockedTag);
}

TEST_F(StageSp4, AJoinedPipeUnlocksTheDoorAndBringsRoomABack) {
    openBoard();
    joinPipe();
    h->stepSeconds(0.9);
    EXPECT_EQ(logCount("正解"), 0);
    h->stepSeconds(0.1);
    EXPECT_EQ(logCount("正解"), 1);
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 1);
    EXPECT_TRUE(comm()->getActionBubble()->isVisible());
    EXPECT_TRUE(board->isDrawn());  // still open until the key is in

    h->stepSeconds(LockCatDoor::kClearDelay);
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(roomB()->getZoomContainer()->isVisible());
    EXPECT_EQ(comm()->getShowRoomNo(), 1);
    EXPECT_TRUE(comm()->getRoomA()->isVisible());
    EXPECT_FALSE(roomB()->isVisible());
    EXPECT_TRUE(ui()->getChangeRoomButton()->isVisible());
    EXPECT_FALSE(ui()->getBackButton()->isVisible());
    EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key2.png");
    EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), TrickSp4A::kUnlockedTag);

    h->tapNode(a->getCatKeyHoleControl());
    EXPECT_TRUE(h->logContains("猫ドアオープン(解錠済み"));
    EXPECT_EQ(played("sounds/openDoorSe.mp3"), 1);
    EXPECT_EQ(played("sounds/lockSe.mp3"), 0);
    EXPECT_EQ(frameOf(a->getCatDoor()), "room_a_catdoor2.png");
    EXPECT_FALSE(a->getCatDoorKeyhole()->isVisible());
    engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
    ASSERT_TRUE(exit->isDrawn());
    EXPECT_EQ(exit->getTag(), -4);
    h->tapNode(exit);
    h->step();
    EXPECT_EQ(h->scene()->getChildren().front()->className(), "ResultScene");
    EXPECT_TRUE(data()->getSpecialClearStageNo(4));
}

TEST_F(StageSp4, BothPositionsOfTheStraightPiecesJoin) {
    openBoard();
    joinPipe();
    h->stepSeconds(TrickSp4BZoom::kCheckDelay);
    ASSERT_EQ(logCount("正解"), 1);
    // Half a turn on each straight piece: still one pipe, so the board reports it again.
    turn(3, 2);
    turn(9, 2);
    h->stepSeconds(TrickSp4BZoom::kCheckDelay + LockCatDoor::kClearDelay);
    EXPECT_EQ(logCount("正解"), 2);
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 2);
    // A quarter turn breaks it.
    openBoard();
    turn(3);
    h->stepSeconds(TrickSp4BZoom::kCheckDelay);
    EXPECT_EQ(logCount("正解"), 2);
    EXPECT_EQ(logCount("3:90"), 1);
}

TEST_F(StageSp4, ASolvedBoardJoinedAgainRunsTheUnlockAgain) {
    openBoard();
    joinPipe();
    h->stepSeconds(TrickSp4BZoom::kCheckDelay + LockCatDoor::kClearDelay);
    ASSERT_EQ(a->getCatKeyHoleControl()->getTag(), TrickSp4A::kUnlockedTag);
    // Back to the board, a full turn of one piece: the same board, reported again.
    openBoard();
    turn(5, 4);
    h->stepSeconds(TrickSp4BZoom::kCheckDelay);
    EXPECT_EQ(logCount("正解"), 2);
    EXPECT_EQ(played("sounds/useKeySe.mp3"), 2);
    h->stepSeconds(LockCatDoor::kClearDelay);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(comm()->getShowRoomNo(), 1);
    EXPECT_TRUE(a->getCatKeyHoleControl()->isDrawn());
}

TEST_F(StageSp4, MissingDelegatesSkipTheReport) {
    struct Case {
        const char* what;
        bool boardToDoor;
        bool doorToRooms;
    } cases[] = {{"board without a door", false, true}, {"door without the rooms", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(open(-4));
        a = find<TrickSp4A>(comm()->getRoomA());
        b = find<TrickSp4B>(comm()->getRoomB());
        board = find<TrickSp4BZoom>(comm()->getRoomB());
        openBoard();
        if (!c.boardToDoor) board->setDelegate(nullptr);
        if (!c.doorToRooms) a->setDelegate(nullptr);
        h->markLog();
        h->audio().clear();
        joinPipe();
        h->stepSeconds(TrickSp4BZoom::kCheckDelay + LockCatDoor::kClearDelay + 1);
        EXPECT_EQ(logCount("正解"), 1);  // the board still sees the pipe joined
        EXPECT_FALSE(comm()->getActionBubble()->isVisible());
        EXPECT_TRUE(board->isDrawn());  // nobody closes it
        EXPECT_NE(a->getCatKeyHoleControl()->getTag(), TrickSp4A::kUnlockedTag);
        EXPECT_EQ(frameOf(a->getCatDoorKeyhole()), "room_a_key1.png");
    }
}

// The water is seen running: piece by piece from the tap, in the pipe's order, then into the bowl;
// it stays while the pipe is joined and is gone as soon as a piece turns.
TEST_F(StageSp4, TheWaterRunsAlongTheJoinedPipeAndATurnDrainsIt) {
    auto water = [](engine::Node* n) { return n->getChildByTag(TrickSp4BZoom::kWaterTag); };
    auto anyWater = [&] {
        for (int n = 1; n <= TrickSp4BZoom::kMarks; ++n)
            if (water(board->getMark(n))) return true;
        return water(board) != nullptr;
    };
    openBoard();
    joinPipe();
    turn(8);  // one bend off: the board is refused and stays dry
    h->stepSeconds(TrickSp4BZoom::kCheckDelay);
    EXPECT_FALSE(anyWater());

    turn(8, 3);
    h->stepSeconds(TrickSp4BZoom::kCheckDelay);
    ASSERT_EQ(logCount("正解"), 1);
    h->stepSeconds(TrickSp4BZoom::kWaterStep * 3);
    const int* path = TrickSp4BZoom::kWaterPath;
    engine::Node* first = water(board->getMark(path[0]));
    engine::Node* last = water(board->getMark(path[TrickSp4BZoom::kMarks - 1]));
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->getOpacity(), 255);  // the tap's end is full already
    EXPECT_EQ(last->getOpacity(), 0);     // the bowl's end not yet

    h->stepSeconds(0.6f);
    for (int i = 0; i < TrickSp4BZoom::kMarks; ++i) {
        engine::Node* w = water(board->getMark(path[i]));
        ASSERT_TRUE(w) << "piece " << path[i];
        EXPECT_EQ(w->getOpacity(), 255) << "piece " << path[i];
    }
    ASSERT_TRUE(water(board));  // pouring into the bowl
    EXPECT_GT(water(board)->getOpacity(), 0);

    h->stepSeconds(LockCatDoor::kClearDelay);
    openBoard();
    EXPECT_TRUE(water(board->getMark(path[0])));  // still there on coming back
    turn(5);
    EXPECT_FALSE(anyWater());
}

}  // namespace
