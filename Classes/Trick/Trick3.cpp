/*
 * Finding the key and using it meet only in the selected item: picking up the key gives the item,
 * and the keyhole handler later asks which item is selected. Progress on the door is kept in the
 * keyhole button's tag, so unlocking and opening take two separate taps on the same button. The
 * room container is told of both steps through the delegate.
 */
#include "Trick/Trick3.h"

#include <cstring>

#include "Drawer.h"
#include "GameSetting.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "Trick/kit/ItemPickup.h"
#include "engine/Log.h"

using namespace engine;

bool Trick3A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catDoorKeyhole", keyhole_);
    LAYOUT_MEMBER("rackOpenTop", rackOpenTop_);
    LAYOUT_MEMBER("rackOpenBottom", rackOpenBottom_);
    LAYOUT_MEMBER("key", key_);
    LAYOUT_MEMBER("catKeyHoleControl", keyholeControl_);
    return false;
}

ControlCallback Trick3A::onResolveControlSelector(Ref* target, const char* name) {
    // Names are resolved only for controls that target this layer; any other target gets null.
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onRackTopBtn", onRackTopBtn);
    LAYOUT_SELECTOR("onRackBottomBtn", onRackBottomBtn);
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    LAYOUT_SELECTOR("onKey", onKey);
    return nullptr;
}

void Trick3A::onRackTopBtn(Ref* sender) {
    toggleDrawer(sender, rackOpenTop_.get());
}

void Trick3A::onRackBottomBtn(Ref* sender) {
    toggleDrawer(sender, rackOpenBottom_.get());
}

void Trick3A::onKey(Ref* sender) {
    if (!pickUpItem(sender, key_, delegate_)) return;
}

void Trick3A::onCatKeyHole(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    // The unlocked state is tested before the selected item, so the second tap opens the door
    // whatever is selected by then.
    if (button->getTag() == 1) {
        ENGINE_LOG("猫ドアオープン(解錠済み");
        if (keyhole_) keyhole_->setVisible(false);
        openCatDoor(catDoor_.get(), keyholeControl_.get(), delegate_);
        return;
    }
    if (selectedItem() != GameSetting::ITEM_CATKEY) {
        ENGINE_LOG("アイテムを選択していません");
        common::Sounds::playSE("sounds/lockSe.mp3");
        return;
    }
    ENGINE_LOG("鍵アイテムを選択しているので解錠");
    common::Sounds::playSE("sounds/useKeySe.mp3");
    // This tag is the only record here that the lock is open; without it the next tap would ask
    // for the key again.
    button->setTag(1);
    showUnlockedKeyhole(keyhole_.get());
    if (delegate_) delegate_->TrickCatActionSelector();
}

bool Trick3::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick3A, Trick3ALoader>("ccbi/trick_3_a.ccbi", "Trick3A");
    return true;
}

void Trick3::assemble(StageComm& comm) {
    Trick3* t = Trick3::create();
    // Both pointers are checked because the delegate is set through the layer directly after
    // placing it.
    if (!t || !t->a) return;
    StageAssembly::place(comm, t->a, StagePlace::AMain);
    t->a->setDelegate(&comm);
}
