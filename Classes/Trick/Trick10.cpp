/*
 * Lets the player drag four cats onto feeding places in room B and unlocks the cat door in room A
 * when all of them sit at the right food. A touch picks a cat, moves are clamped to a fixed area,
 * and the release snaps the cat and checks the result. The cats' tags hold the puzzle's state.
 * Room B reports success through Trick10ADelegate, after which a touch on the keyhole opens the
 * door.
 */
#include "Trick/Trick10.h"

#include <cstring>

#include "RoomB.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "engine/Log.h"
#include "engine/Touch.h"

using namespace engine;

// ---------------------------------------------------------------- Trick10A

bool Trick10A::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadSe("sounds/lockSe.mp3");
    common::Sounds::preloadSe("sounds/openDoorSe.mp3");
    return true;
}

ControlCallback Trick10A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

void Trick10A::onCatKeyHole(Ref* sender) {
    // The bound control comes first because trickClearSelector puts the unlocked tag on it; the
    // sender is a fallback for a layout that binds none.
    Node* control = catKeyHoleControl_ ? catKeyHoleControl_.get() : dynamic_cast<Node*>(sender);
    if (!control || control->getTag() != 1) {
        ENGINE_LOG("猫ドア: まだ鍵がかかっている");
        common::Sounds::playSE("sounds/lockSe.mp3");
        return;
    }
    ENGINE_LOG("猫ドアオープン(解錠済み");
    openDoor();
}

void Trick10A::Trick10ACatActionSelector() {
    if (delegate_) delegate_->TrickCatActionSelector();
    trickClearSelector();
}

void Trick10A::trickClearSelector() {
    // Picture and tag have to change together: the player sees the keyhole, but onCatKeyHole tests
    // the tag.
    showUnlockedKeyhole(catDoorKeyhole_.get());
    if (catKeyHoleControl_) catKeyHoleControl_->setTag(1);
}

// ---------------------------------------------------------------- Trick10B

bool Trick10B::init() {
    if (!Layer::init()) return false;
    TouchDispatcher::instance().addTargetedHandler(this, kTouchPriority, true);
    return true;
}

void Trick10B::onEnter() {
    Layer::onEnter();
    // The cats are bound while the layout is read, after init, so the limits can first be worked
    // out here. With cat 1 at height 450, all four cats may move between 50 and 500.
    if (cats_[0]) {
        topLimit_ = cats_[0]->getPositionY() + kAboveStart;
        bottomLimit_ = cats_[0]->getPositionY() - kBelowStart;
    }
}

void Trick10B::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

bool Trick10B::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("cat1", cats_[0]);
    LAYOUT_MEMBER("cat2", cats_[1]);
    LAYOUT_MEMBER("cat3", cats_[2]);
    LAYOUT_MEMBER("cat4", cats_[3]);
    LAYOUT_MEMBER("esaPos1", esaPos_[0]);
    LAYOUT_MEMBER("esaPos2", esaPos_[1]);
    LAYOUT_MEMBER("esaPos3", esaPos_[2]);
    LAYOUT_MEMBER("esaPos4", esaPos_[3]);
    return false;
}

Rect Trick10B::getCatSpriteRect(const Node* cat) {
    Vec2 p = cat->getPosition();
    // A cat at (100, 200) covers x 68 to 133 and y 160 to 240. The same area serves for picking up
    // and for dropping. Touch locations are compared with it unconverted, so the layer's
    // coordinates must match those of the touch.
    return Rect(p.x - 32, p.y - 40, 65, 80);
}

Rect Trick10B::getCtrlBtnRect(const Node* button) {
    int w = int(button->getContentSize().width);
    int h = int(button->getContentSize().height);
    Vec2 p = button->getPosition();
    // Halving is done in whole numbers: a width of 75.6 becomes 75 and its half 37, so the area
    // runs from 37 left of the position to 38 right of it.
    return Rect(p.x - float(w / 2), p.y - float(h / 2), float(w), float(h));
}

bool Trick10B::catsShown() const {
    // A close-up of room B hides the main view while the room stays shown: the cats are out of
    // sight then and must not be moved unseen.
    const Node* main = roomMainView();
    return roomShown() && main && main->isVisible();
}

int Trick10B::draggedCat() const {
    for (int i = 0; i < 4; ++i)
        if (dragging_[i]) return i;
    return -1;
}

bool Trick10B::allFed() const {
    auto at = [this](int i, int food) { return cats_[i] && cats_[i]->getTag() == food; };
    // Feeding places 1 and 4 hold the same food, so cats 2 and 3 may swap them. A cat absent from
    // the layout keeps this false.
    return at(0, 3) && at(3, 2) && at(1, 1) && at(2, 1);
}

bool Trick10B::onTouchBegan(Touch* touch) {
    if (!catsShown()) return false;
    Vec2 at = touch->getLocation();
    // Where two cats overlap, the lower-numbered one is picked up.
    for (int i = 0; i < 4; ++i) {
        if (cats_[i] && getCatSpriteRect(cats_[i].get()).contains(at)) {
            dragging_[i] = true;
            cats_[i]->setTag(0);  // it has left its food
            return true;
        }
    }
    return false;
}

void Trick10B::onTouchMoved(Touch* touch) {
    if (!isVisible()) return;
    int i = draggedCat();
    if (i < 0 || !cats_[i]) return;
    Vec2 at = touch->getLocation();
    // Coordinates are cut to whole points and then clamped. With a top limit of 500, a touch at
    // (12.7, 560.4) puts the cat at (30, 500).
    float x = float(int(at.x));
    if (x < kMinX) x = kMinX;
    if (x > kMaxX) x = kMaxX;
    float y = float(int(at.y));
    if (at.y > topLimit_) y = float(int(topLimit_));
    if (at.y < bottomLimit_) y = float(int(bottomLimit_));
    cats_[i]->setPosition(x, y);
}

void Trick10B::onTouchEnded(Touch*) {
    if (!isVisible()) return;
    int i = draggedCat();
    if (i >= 0 && cats_[i]) {
        Sprite* cat = cats_[i].get();
        Rect catRect = getCatSpriteRect(cat);
        // Any overlap is enough to snap, and the first match wins: a cat touching places 2 and 3
        // goes to place 2 and gets tag 2. With no match the cat stays where it was dropped and
        // keeps tag 0, so allFed stays false.
        for (int k = 0; k < 4; ++k) {
            if (esaPos_[k] && getCtrlBtnRect(esaPos_[k].get()).intersects(catRect)) {
                cat->setPosition(esaPos_[k]->getPosition());
                cat->setTag(kFood[k]);
                break;
            }
        }
    }
    // solved_ makes the report happen once, even if a cat is later taken away and put back.
    if (allFed() && !solved_) {
        ENGINE_LOG("みんな好きなごはんの前に座った");
        common::Sounds::playSE("sounds/catVoiceSe.mp3");
        if (aDelegate_) aDelegate_->Trick10ACatActionSelector();
        solved_ = true;
    }
    // The flags are cleared last because draggedCat above reads them to find the released cat.
    for (bool& d : dragging_) d = false;
}

// ---------------------------------------------------------------- Trick10

bool Trick10::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick10A, Trick10ALoader>("ccbi/trick_10_a.ccbi", "Trick10A");
    b = StageAssembly::readLayer<Trick10B, Trick10BLoader>("ccbi/trick_10_b.ccbi", "Trick10B");
    return true;
}

void Trick10::assemble(StageComm& comm) {
    Trick10* t = Trick10::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    if (t->b) {
        StageAssembly::place(comm, t->b, StagePlace::BMain);
        t->b->setDelegate(&comm);
        // This may pass null if room A's layer is absent; onTouchEnded tests for it before
        // reporting.
        t->b->setADelegate(t->a);
    }
    // The room's own food bowl would be a fifth bowl that feeds nobody; the feeding places of
    // this stage stand in its stead.
    if (RoomB* room = comm.getRoomB())
        if (Sprite* bowl = room->getBowl()) bowl->setVisible(false);
}
