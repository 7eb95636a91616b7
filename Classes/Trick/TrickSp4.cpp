/*
 * Turns taps on a board of pipe pieces into an unlocked cat door. Each tap rotates a piece, clears
 * any water and restarts a timer; when the timer fires, the rotations are compared with a table of
 * accepted angles. If all match, the water animation starts and the room A layer is told through
 * its delegate pointer, which leads to the keyhole button being tagged as unlocked. That tag and
 * the pieces' own rotations are the puzzle's state. The container's static assembly reads the
 * layers, then places them and connects board to door.
 */
#include "Trick/TrickSp4.h"

#include <cstring>

#include "CloseUpTags.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "engine/Action.h"
#include "engine/ControlButton.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

// ---------------------------------------------------------------- room A

TrickSp4A::TrickSp4A() {
    common::Sounds::preloadSe("sounds/lockSe.mp3");
    common::Sounds::preloadSe("sounds/openDoorSe.mp3");
}

bool TrickSp4A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    // This door has neither a zoom button nor a picture on it.
    if (!std::strcmp(memberName, "zoomControl") || !std::strcmp(memberName, "catDoorItem"))
        return false;
    return LockCatDoor::onAssignMember(target, memberName, node);
}

// Only the keyhole selector reaches the base class; every other name gets nullptr here, even one
// the base would resolve.
ControlCallback TrickSp4A::onResolveControlSelector(Ref* target, const char* name) {
    if (std::strcmp(name, "onCatKeyHole") != 0) return nullptr;
    return LockCatDoor::onResolveControlSelector(target, name);
}

// The button's tag is the lock state, written by onKeyholeReady. A null sender, or one that is not
// a Node, counts as locked.
bool TrickSp4A::keyholeUnlocked(Ref* sender) const {
    auto* button = dynamic_cast<Node*>(sender);
    return button && button->getTag() == kUnlockedTag;
}

void TrickSp4A::onKeyholeReady(StageComm* comm) {
    if (ControlButton* keyhole = getCatKeyHoleControl()) keyhole->setTag(kUnlockedTag);
    // The board lay in room B: come back to the door.
    if (comm) comm->changeShowRoom(1);
}

// ---------------------------------------------------------------- the board

namespace {
/// The angles at which each piece joins the pipe; -1 ends a list.
const int kRightAngles[TrickSp4BZoom::kMarks][3] = {
    {180, -1, -1},  // 1
    {0, -1, -1},    // 2
    {0, 180, -1},   // 3, straight: either way round
    {90, -1, -1},   // 4
    {270, -1, -1},  // 5
    {90, -1, -1},   // 6
    {270, -1, -1},  // 7
    {90, -1, -1},   // 8
    {90, 270, -1},  // 9, straight: either way round
    {270, -1, -1},  // 10
};
// A filled second column marks a straight piece: piece 3 has 180 there, piece 1 has -1. There is
// no range check, so n must be 1 to 10.
bool isStraight(int n) {
    return kRightAngles[n - 1][1] >= 0;
}

// Where the bowl is drawn on the board: right of the last piece, under the outlet pipe.
const engine::Vec2 kFallOffset(101, -58);
const engine::Vec2 kBowlOffset(99, -76);
}  // namespace

// Piece numbers count from 1. The order sets each piece's delay in runWater, and the last entry,
// 8, is the piece from which the fall and the bowl are positioned.
const int TrickSp4BZoom::kWaterPath[kMarks] = {9, 1, 3, 2, 5, 4, 7, 6, 10, 8};

TrickSp4BZoom::TrickSp4BZoom() {
    common::Sounds::preloadSe("sounds/deviceBtnSe.mp3");
}

MenuItem* TrickSp4BZoom::getMark(int n) const {
    return n >= 1 && n <= kMarks ? marks_[n - 1].get() : nullptr;
}

bool TrickSp4BZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    static const char* const names[kMarks] = {"item1", "item2", "item3", "item4", "item5",
                                              "item6", "item7", "item8", "item9", "item10"};
    for (int i = 0; i < kMarks; ++i) LAYOUT_MEMBER(names[i], marks_[i]);
    return false;
}

MenuCallback TrickSp4BZoom::onResolveMenuSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onMark", onMark);
    return nullptr;
}

// The match is exact, so 360 does not pass for 0. Piece 9 accepts 90 and 270 but neither 0 nor
// 180.
bool TrickSp4BZoom::isRightAngle(int n, int rotation) {
    if (n < 1 || n > kMarks) return false;
    for (int a : kRightAngles[n - 1]) {
        if (a < 0) break;
        if (a == rotation) return true;
    }
    return false;
}

// From 0 the turns give 90, 180, 270 and then 0, since 360 is past 359. This keeps rotations among
// the values the angle table uses.
int TrickSp4BZoom::nextRotation(int rotation) {
    int r = rotation + 90;
    return r > 359 ? 0 : r;
}

void TrickSp4BZoom::onMark(Ref* sender) {
    auto* mark = dynamic_cast<Node*>(sender);
    if (!mark) return;
    common::Sounds::playSE("sounds/deviceBtnSe.mp3");
    mark->setRotation(static_cast<float>(nextRotation(static_cast<int>(mark->getRotation()))));
    drainWater();
    // Only the last of a quick run of turns is checked.
    unschedule("checkAnswer");
    scheduleOnce([this](float) { checkAnswer(); }, kCheckDelay, "checkAnswer");
}

// The loop goes on after a wrong piece so that each one is logged as piece:rotation. A missing
// piece is logged with -1 and keeps the board unsolved.
void TrickSp4BZoom::checkAnswer() {
    bool right = true;
    for (int n = 1; n <= kMarks; ++n) {
        MenuItem* mark = getMark(n);
        int r = mark ? static_cast<int>(mark->getRotation()) : -1;
        if (!mark || !isRightAngle(n, r)) {
            ENGINE_LOG("%d:%d", n, r);
            right = false;
        }
    }
    if (!right) return;
    ENGINE_LOG("正解");
    common::Sounds::playSE("sounds/useKeySe.mp3");
    runWater();
    if (delegate_) delegate_->TrickSp4ACatActionSelector();
}

namespace {
/// A water picture on `parent`, faded in after `delay` seconds.
Sprite* pourWater(Node* parent, const char* frame, Vec2 at, float delay) {
    Sprite* water = Sprite::createWithSpriteFrameName(frame);
    if (!water) return nullptr;
    // drainWater finds the pictures by this tag alone; one without it would stay after the next
    // turn.
    water->setTag(TrickSp4BZoom::kWaterTag);
    water->setPosition(at);
    water->setOpacity(0);
    parent->addChild(water, 1);
    water->runAction(Actions::sequence({Actions::delay(delay), Actions::fadeIn(0.08f)}));
    return water;
}
}  // namespace

void TrickSp4BZoom::runWater() {
    // Clearing first keeps a second run from stacking new pictures on old ones.
    drainWater();
    float delay = 0;
    MenuItem* last = nullptr;
    for (int n : kWaterPath) {
        MenuItem* piece = getMark(n);
        if (!piece) return;
        const Size size = piece->getContentSize();
        // A child of the piece turns with it, so the water lies in the pipe whatever its turn.
        pourWater(piece, isStraight(n) ? "sp4_water_straight.png" : "sp4_water_bend.png",
                  Vec2(size.width / 2, size.height / 2), delay);
        // Piece 9 fills at 0 s, piece 1 at 0.05 s and piece 8 at 0.45 s, which leaves 0.5 s for
        // the fall and 0.6 s for the bowl.
        delay += kWaterStep;
        last = piece;
    }
    // The piece positions are in the menu's space; the menu sits at the board's origin.
    Node* menu = last->getParent();
    const Vec2 end = menu ? menu->getPosition() + last->getPosition() : last->getPosition();
    if (Sprite* fall = pourWater(this, "sp4_water_fall.png", end + kFallOffset, delay)) {
        fall->runAction(Actions::repeatForever(
            Actions::sequence({Actions::scaleTo(0.25f, 1.06f), Actions::scaleTo(0.25f, 1.0f)})));
    }
    if (Sprite* bowl = pourWater(this, "sp4_water_bowl.png", end + kBowlOffset, delay + 0.1f)) {
        bowl->setScale(0.6f);
        // The growth waits as long as the fade-in set up by pourWater, so the bowl's water swells
        // just as it appears.
        bowl->runAction(
            Actions::sequence({Actions::delay(delay + 0.1f),
                               Actions::eased(Actions::scaleTo(0.3f, 1.0f), Ease::Out)}));
    }
}

// Removal repeats until no tagged child is left, because the fall and the bowl's water share one
// tag on the board.
void TrickSp4BZoom::drainWater() {
    for (int n = 1; n <= kMarks; ++n) {
        if (MenuItem* piece = getMark(n)) {
            while (piece->getChildByTag(kWaterTag)) piece->removeChildByTag(kWaterTag);
        }
    }
    while (getChildByTag(kWaterTag)) removeChildByTag(kWaterTag);
}

// ---------------------------------------------------------------- the container

bool TrickSp4::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<TrickSp4A, TrickSp4ALoader>("ccbi/trick_sp_4_a.ccbi", "TrickSp4A");
    b = StageAssembly::readLayer<TrickSp4B, TrickSp4BLoader>("ccbi/trick_sp_4_b.ccbi", "TrickSp4B");
    zoom = StageAssembly::readLayer<TrickSp4BZoom, TrickSp4BZoomLoader>(
        "ccbi/trick_sp_4_b_zoom.ccbi", "TrickSp4BZoom");
    return true;
}

void TrickSp4::assemble(StageComm& comm) {
    TrickSp4* t = TrickSp4::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    // Room A's layer is the board's delegate, held as a plain pointer, so it has to stay alive as
    // long as the board can report a solution.
    StageAssembly::placeWired(comm, t->zoom, StagePlace::BZoom, 0, closeup::kFirst, t->a);
}
