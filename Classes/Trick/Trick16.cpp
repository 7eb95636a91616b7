/*
 * Runs stage 16 as a chain of locks, each of which tests the item the player has selected. The
 * safe wants ITEM_SAFEKEY, the screws of the notice want ITEM_DRIVER and the cat door wants
 * ITEM_CATKEY. The basket, the safe and the notice each hold a pick-up, and all three go through
 * takeItem(). Behind the notice a key must first be moved to its ledge by tilting the phone, in a
 * tick that starts when the paper comes off. Progress is kept in the visibility of sprites and in
 * the flags unlocked_ and landed_. assemble() also links the safe's close-up to the small safe
 * shown in room A.
 */
#include "Trick/Trick16.h"

#include <cstring>

#include "CloseUpTags.h"
#include "GameSetting.h"
#include "RoomH.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "Trick/kit/CloseUp.h"
#include "Trick/kit/ItemPickup.h"
#include "Trick/kit/SenderTag.h"
#include "engine/Caches.h"
#include "engine/Log.h"

using namespace engine;

namespace {
// Room A's safe once it has been opened in the close-up.
constexpr const char* kRoomSafeOpen = "s16_safe_small_open.png";
constexpr PickUpLines kPickUp{"アイテムゲット:key", false, "アイテム取得済み"};
// The one way to a pick-up in this stage, so the three close-ups behave alike. The caller passes
// the sprite that shows the item and the delegate that is told.
void takeItem(Ref* sender, Sprite* picture, TrickDelegate* delegate) {
    pickUpItem(sender, picture, delegate, kPickUp);
}
}  // namespace

// ---------------------------------------------------------------- room A: the door

Trick16A::Trick16A() {
    common::Sounds::preloadSe("sounds/openDoorSe.mp3");
    common::Sounds::preloadSe("sounds/useKeySe.mp3");
    common::Sounds::preloadSe("sounds/lockSe.mp3");
}

bool Trick16A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    // Only the door, its keyhole and the keyhole button are the base's here; the safe's zoom
    // button is a plain button.
    if (!std::strcmp(memberName, "zoomControl") || !std::strcmp(memberName, "catDoorItem"))
        return false;
    // The layer's own sprite is tried first and other names go on to the base, which binds the
    // door and the keyhole.
    LAYOUT_MEMBER("smallSafe", smallSafe_);
    return LockCatDoor::onAssignMember(target, memberName, node);
}

ControlCallback Trick16A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return LockCatDoor::onResolveControlSelector(target, name);
}

void Trick16A::onCatKeyHole(Ref* sender) {
    // The tap that uses the key only unlocks. From the next tap on the base class handles the
    // keyhole, whatever item is selected.
    if (unlocked_) {
        LockCatDoor::onCatKeyHole(sender);
        return;
    }
    // Covers an empty hand as well as a wrong item: both give the lock sound and change nothing.
    if (selectedItem() != GameSetting::ITEM_CATKEY) {
        common::Sounds::playSE("sounds/lockSe.mp3");
        return;
    }
    common::Sounds::playSE("sounds/useKeySe.mp3");
    if (TrickDelegate* d = getDelegate()) d->TrickCatActionSelector();
    showUnlockedKeyhole(getCatDoorKeyhole());
    // Nothing here sets this back, so the key is asked for once.
    unlocked_ = true;
}

// ---------------------------------------------------------------- room B: the basket

ControlCallback Trick16B::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    return nullptr;
}

void Trick16B::onZoomControl(Ref*) {
    ENGINE_LOG("Zoom");
    openCloseUp(this, 2, closeup::kFirst, delegate_);
}

// ---------------------------------------------------------------- the safe

bool Trick16AZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("openSafe", openSafe_);
    LAYOUT_MEMBER("itemDriver", itemDriver_);
    LAYOUT_MEMBER("closeSafe", closeSafe_);
    return false;
}

ControlCallback Trick16AZoom::onResolveControlSelector(Ref* target, const char* name) {
    // Only selectors aimed at this layer itself are resolved; a name meant for another target is
    // turned down even if it matches.
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onSafeKeyhole", onSafeKeyhole);
    LAYOUT_SELECTOR("onItem", onItem);
    return nullptr;
}

void Trick16AZoom::onSafeKeyhole(Ref*) {
    int item = selectedItem();
    ENGINE_LOG("金庫: 選択中のアイテム %d", item);
    // Unlike the cat door, the safe gives no sound for a wrong item. With the right one the lines
    // below only set states, so a second tap ends in the same picture.
    if (item != GameSetting::ITEM_SAFEKEY) return;
    if (closeSafe_) closeSafe_->setVisible(false);
    if (openSafe_) openSafe_->setVisible(true);
    // The close-up and the room show the safe with different sprites, so the room's must be
    // changed too or it would still look shut after the close-up is left. assemble() hands over
    // this sprite; without it only the close-up changes.
    if (roomSafe_) {
        // The stage's frames are put into the cache first, because the open picture is then looked
        // up by its frame name.
        SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/trick/stage16.plist",
                                                             "ccbResources/trick/stage16.png");
        roomSafe_->setSpriteFrame(std::string(kRoomSafeOpen));
    }
}

void Trick16AZoom::onItem(Ref* sender) {
    takeItem(sender, itemDriver_.get(), delegate_);
}

// ---------------------------------------------------------------- inside the basket

bool Trick16BZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("itemSafeKey", itemSafeKey_);
    return false;
}

ControlCallback Trick16BZoom::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onItem", onItem);
    return nullptr;
}

void Trick16BZoom::onItem(Ref* sender) {
    // No condition is tested before this pick-up, whereas the key behind the notice has to land
    // first.
    takeItem(sender, itemSafeKey_.get(), delegate_);
}

// ---------------------------------------------------------------- the notice on the board

bool Trick16H::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadSe("sounds/screwSe.mp3");
    return true;
}

void Trick16H::onEnter() {
    Layer::onEnter();
    // The start height serves aUpdate() twice: as the upper limit of the key's travel and as the
    // zero point of its growth. It has to be read before the tick first moves the key.
    if (itemKey_) keyTop_ = itemKey_->getPositionY();
    ENGINE_LOG("でふぉつると:%f", keyTop_);
    ENGINE_LOG("床:%f", itemControl_ ? itemControl_->getPositionY() : 0.0f);
}

bool Trick16H::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("itemKey", itemKey_);
    LAYOUT_MEMBER("paper", paper_);
    static const char* const names[] = {"screw1", "screw2", "screw3", "screw4"};
    // The names count from 1 and the array from 0, so "screw3" lands in screw_[2]. onScrew() makes
    // the same shift with the button's tag.
    for (int i = 0; i < 4; ++i) LAYOUT_MEMBER(names[i], screw_[i]);
    LAYOUT_MEMBER("itemControl", itemControl_);
    return false;
}

MenuCallback Trick16H::onResolveMenuSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onScrew", onScrew);
    return nullptr;
}

ControlCallback Trick16H::onResolveControlSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onCoverControl", onCoverControl);
    LAYOUT_SELECTOR("onItem", onItem);
    return nullptr;
}

void Trick16H::onScrew(Ref* sender) {
    // This layer, the poster close-up, room B's zoom container, room B, the room container.
    int item = selectedItem();
    ENGINE_LOG("ねじ: 選択中のアイテム %d", item);
    if (item != GameSetting::ITEM_DRIVER) return;
    int tag = tagOf(sender);
    // Guards the array index below: tag 1 gives screw_[0] and tag 4 gives screw_[3], while 0 or 5
    // is dropped before any sound plays.
    if (tag < 1 || tag > 4) return;
    common::Sounds::playSE("sounds/screwSe.mp3");
    // Hiding the sprite is the only record that a screw is out, and onCoverControl() reads it
    // back. Showing a screw again for some other reason would fasten the paper.
    if (screw_[tag - 1]) screw_[tag - 1]->setVisible(false);
}

void Trick16H::onCoverControl(Ref*) {
    // One visible screw is enough to hold the paper, and the order of removal does not matter. A
    // screw the layout did not bind counts as removed.
    for (const auto& screw : screw_)
        if (screw && screw->isVisible()) return;
    ENGINE_LOG("ねじをすべて外してあるので、張り紙をを外す");
    // aUpdate() returns early while the paper is visible, so this is also what frees the key to
    // move.
    if (paper_) paper_->setVisible(false);
    // Tilt readings and the tick begin only now, so the key waits at its start height however the
    // phone was held before.
    TiltInput::start(*this);
    // The same key again replaces the tick, so a second tap leaves one.
    schedule([this](float dt) { aUpdate(dt); }, "aUpdate", 0);
}

void Trick16H::onItem(Ref* sender) {
    // Taps while the key is still on its way are ignored; aUpdate() sets the flag when the key
    // reaches the ledge.
    if (!landed_) return;
    takeItem(sender, itemKey_.get(), delegate_);
}

void Trick16H::aUpdate(float) {
    // A hidden close-up pauses the key where it is, and the fall goes on when it is shown again.
    // Once landed the key stays put, since nothing here clears the flag.
    if (!isVisible() || (paper_ && paper_->isVisible()) || landed_ || !itemKey_) return;
    // z is about +1 with the screen facing the floor, -1 facing the sky. Compared in single
    // precision like the sideways tilt, so exactly 0.4 is still upright.
    float z = tilt_.z;
    // Screen towards the floor lowers the key by one step a frame, screen towards the sky raises
    // it, and inside the dead zone it rests.
    float step = z > kFaceDeadZone ? -kStep : (z < -kFaceDeadZone ? kStep : 0);
    float y = itemKey_->getPositionY() + step;
    // Without the control the floor is the key's own new height, so the test below cannot succeed
    // and the key does not land.
    float floor = itemControl_ ? itemControl_->getPositionY() : y;
    // A step that ends exactly on the ledge does not count yet: with the ledge at 200, a key at
    // 200 lands on its next downward step, which goes below and is put back to 200.
    if (floor > y) {
        y = floor;
        landed_ = true;
    }
    // Tilting the other way cannot lift the key above its start, which also keeps the scale from
    // falling under its smallest value during a normal drop.
    if (y > keyTop_) y = keyTop_;
    itemKey_->setPositionY(y);
    // 0.7 where it started, 1.3 on the ledge. A ledge level with the start leaves no drop to
    // share out (the scale would be divided by zero): the key is on its ledge, at full size.
    float drop = keyTop_ - floor;
    // With the start at 500 and the ledge at 200 the drop is 300, so a key at 350 is halfway: 150
    // * (0.6 / 300) + 0.7 gives a scale of 1.0.
    float scale =
        drop != 0 ? (keyTop_ - y) * (kScaleGrowth / drop) + kTopScale : kTopScale + kScaleGrowth;
    itemKey_->setScale(scale);
}

// ---------------------------------------------------------------- the container

bool Trick16::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick16A, Trick16ALoader>("ccbi/trick_16_a.ccbi", "Trick16A");
    b = StageAssembly::readLayer<Trick16B, Trick16BLoader>("ccbi/trick_16_b.ccbi", "Trick16B");
    aZoom = StageAssembly::readLayer<Trick16AZoom, Trick16AZoomLoader>("ccbi/trick_16_a_zoom.ccbi",
                                                                       "Trick16AZoom");
    bZoom = StageAssembly::readLayer<Trick16BZoom, Trick16BZoomLoader>("ccbi/trick_16_b_zoom.ccbi",
                                                                       "Trick16BZoom");
    poster = StageAssembly::readLayer<Trick16H, Trick16HLoader>("ccbi/trick_16_h.ccbi", "Trick16H");
    return true;
}

void Trick16::assemble(StageComm& comm) {
    Trick16* t = Trick16::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    // Both close-ups report to the room container, as their pick-ups pass that delegate on to
    // takeItem().
    StageAssembly::placeWired(comm, t->aZoom, StagePlace::AZoom, 0, closeup::kFirst, &comm);
    StageAssembly::placeWired(comm, t->bZoom, StagePlace::BZoom, 0, closeup::kFirst, &comm);
    StageAssembly::placeWired(comm, t->poster, StagePlace::H, &comm);
    // Needs both layers read from their layouts, since the sprite belongs to the room A layer and
    // is used by the close-up when the safe opens.
    if (t->a && t->aZoom) t->aZoom->setRoomSafe(t->a->getSmallSafe());
    // The notice takes the place of the board's own poster and its pin.
    if (RoomH* h = comm.getRoomH()) {
        if (h->getHarigami()) h->getHarigami()->setVisible(false);
        if (h->getGabyou()) h->getGabyou()->setVisible(false);
    }
}
