/*
 * Links a covered picture lock in a close-up to the cat door in room A. Taking the screwdriver in
 * room B's close-up lets the player remove the screws, then the cover, and only then do presses on
 * the lock count. The lock reports a right or wrong row to the room A layer, which passes it on to
 * the room container and sets the keyhole's picture and tag to match. The row can be changed again
 * at any time, so the keyhole can go back to locked even after the door was opened.
 */
#include "Trick/Trick13.h"

#include <cstring>

#include "CloseUpTags.h"
#include "GameSetting.h"
#include "RoomB.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "Trick/kit/CloseUp.h"
#include "Trick/kit/SenderTag.h"
#include "engine/Log.h"

using namespace engine;

namespace {}  // namespace

// ---------------------------------------------------------------- room A: the door

Trick13A::Trick13A() {
    common::Sounds::preloadSe("sounds/openDoorSe.mp3");
    common::Sounds::preloadSe("sounds/lockSe.mp3");
}

bool Trick13A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("cover", cover_);
    // The door's zoom button stays a plain button here, and there is no picture on the door
    // besides the cover: only the door, its keyhole and the keyhole button are the base's.
    if (!std::strcmp(memberName, "zoomControl") || !std::strcmp(memberName, "catDoorItem"))
        return false;
    return LockCatDoor::onAssignMember(target, memberName, node);
}

ControlCallback Trick13A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return LockCatDoor::onResolveControlSelector(target, name);
}

void Trick13A::onCatKeyHole(Ref* sender) {
    if (tagOf(sender) != 1) {
        common::Sounds::playSE("sounds/lockSe.mp3");
        return;
    }
    // Open door, keyhole gone, way out shown (there is no door picture to hide here).
    LockCatDoor::onCatKeyHole(sender);
    // The keyhole button lies over the doorway and is asked before the way out, so it steps
    // aside while the way out is shown; a wrong row brings it back (trickNotClearSelector).
    if (ControlButton* button = getCatKeyHoleControl()) button->setVisible(false);
}

// Reached through the lock close-up's opened(). The room container is told first, then the keyhole
// is unlocked; the door itself waits for a tap on the keyhole.
void Trick13A::Trick13ACatActionSelector() {
    if (TrickDelegate* d = getDelegate()) d->TrickCatActionSelector();
    trickClearSelector();
}

// Room A has its own cover sprite, separate from the close-up's, so it has to be hidden here as
// well.
void Trick13A::Trick13ACoverHideSelector() {
    if (cover_) cover_->setVisible(false);
}

void Trick13A::Trick13ANotClearSelector() {
    if (TrickDelegate* d = getDelegate()) d->TrickNotClearControlSelector();
    trickNotClearSelector();
}

// Leaves the button's visibility alone: if the door is open and the button has stepped aside,
// another right row must not put it back over the way out.
void Trick13A::trickClearSelector() {
    showUnlockedKeyhole(getCatDoorKeyhole());
    if (ControlButton* button = getCatKeyHoleControl()) button->setTag(1);
}

// Undoes both the unlocking and the hiding done by onCatKeyHole. Example: right row, tag 1; tap,
// door open and button hidden; wrong row, tag 0 and button back; right row, tag 1 again, and a new
// tap shows the way out.
void Trick13A::trickNotClearSelector() {
    showLockedKeyhole(getCatDoorKeyhole());
    if (ControlButton* button = getCatKeyHoleControl()) {
        button->setTag(0);
        button->setVisible(true);
    }
}

// ---------------------------------------------------------------- room B: the cupboard

ControlCallback Trick13B::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    return nullptr;
}

void Trick13B::onZoomControl(Ref*) {
    ENGINE_LOG("Zoom");
    // The tag has to match the one assemble gives the cupboard close-up, closeup::kFirst.
    openCloseUp(this, 2, closeup::kFirst, delegate_);
}

// ---------------------------------------------------------------- the lock close-up

Trick13AZoom::Trick13AZoom() : SymbolOrderLock(SymbolSet::stage13Pictures(), kAnswer, 4) {
    common::Sounds::preloadSe("sounds/screwSe.mp3");
}

bool Trick13AZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("cover", cover_);
    static const char* const names[] = {"screw1", "screw2", "screw3", "screw4"};
    for (int i = 0; i < 4; ++i) LAYOUT_MEMBER(names[i], screw_[i]);
    // The close-up shows no door or keyhole of its own: the door in room A follows the row.
    if (!std::strcmp(memberName, "catDoor") || !std::strcmp(memberName, "catKeyHole")) return false;
    return SymbolOrderLock::onAssignMember(target, memberName, node);
}

MenuCallback Trick13AZoom::onResolveMenuSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onScrew", onScrew);
    return SymbolOrderLock::onResolveMenuSelector(target, name);
}

ControlCallback Trick13AZoom::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCoverControl", onCoverControl);
    return nullptr;
}

void Trick13AZoom::onScrew(Ref* sender) {
    if (selectedItem() != GameSetting::ITEM_DRIVER) return;
    int tag = tagOf(sender);
    // Guards the array index below: tag 3 hides screw_[2], while 0 or 5 would fall outside the
    // four entries.
    if (tag < 1 || tag > 4) return;
    common::Sounds::playSE("sounds/screwSe.mp3");
    if (screw_[tag - 1]) screw_[tag - 1]->setVisible(false);
}

void Trick13AZoom::onCoverControl(Ref*) {
    // A single visible screw keeps the cover on. A screw the layout didn't bind counts as already
    // out.
    for (const auto& screw : screw_)
        if (screw && screw->isVisible()) return;
    if (cover_) cover_->setVisible(false);
    if (delegate_) delegate_->Trick13ACoverHideSelector();
}

// Visibility of the cover is the only state kept, so a layout without a cover accepts presses from
// the start.
bool Trick13AZoom::acceptsPress() const {
    if (cover_ && cover_->isVisible()) return false;
    ENGINE_LOG("カバー取り外してある");
    return true;
}

void Trick13AZoom::onRightOrder() {
    ENGINE_LOG("正解！");
    common::Sounds::playSE("sounds/useKeySe.mp3");
    opened();
}

void Trick13AZoom::onWrongOrder() {
    ENGINE_LOG("不正解");
    if (delegate_) delegate_->Trick13ANotClearSelector();
}

// Hands the result to room A and keeps no solved flag here, which is why a later wrong row can
// still lock the keyhole.
void Trick13AZoom::opened() {
    if (delegate_) delegate_->Trick13ACatActionSelector();
}

// ---------------------------------------------------------------- inside the cupboard

bool Trick13BZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("itemDriver", itemDriver_);
    return false;
}

ControlCallback Trick13BZoom::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onItemDriver", onItemDriver);
    return nullptr;
}

// The sprite's visibility records whether the screwdriver is still there, so hiding it makes every
// later tap return early and the item is given once.
void Trick13BZoom::onItemDriver(Ref* sender) {
    if (!itemDriver_ || !itemDriver_->isVisible()) return;
    if (delegate_) delegate_->TrickSelector(tagOf(sender));
    itemDriver_->setVisible(false);
}

// ---------------------------------------------------------------- the container

bool Trick13::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick13A, Trick13ALoader>("ccbi/trick_13_a.ccbi", "Trick13A");
    b = StageAssembly::readLayer<Trick13B, Trick13BLoader>("ccbi/trick_13_b.ccbi", "Trick13B");
    zoom = StageAssembly::readLayer<Trick13AZoom, Trick13AZoomLoader>("ccbi/trick_13_a_zoom.ccbi",
                                                                      "Trick13AZoom");
    bZoom = StageAssembly::readLayer<Trick13BZoom, Trick13BZoomLoader>("ccbi/trick_13_b_zoom.ccbi",
                                                                       "Trick13BZoom");
    return true;
}

void Trick13::assemble(StageComm& comm) {
    Trick13* t = Trick13::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    // The lock's delegate is the room A layer rather than the room container, because that layer
    // owns the keyhole and forwards the result. Both close-ups can share one tag since they go
    // into different zoom containers.
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
    StageAssembly::placeWired(comm, t->bZoom, StagePlace::BZoom, 0, closeup::kFirst, &comm);
}
