/*
 * Takes a room-A puzzle from solved to an open door: a delayed step after the cat's reaction, then
 * the keyhole button in place of the zoom button, then the door itself. Derived layers decide when
 * each step is called.
 */
#include "Trick/kit/CatDoorLayer.h"

#include <cstring>
#include <utility>

#include "Trick/kit/CatDoor.h"

using namespace engine;

bool CatDoorLayer::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catDoorKeyhole", catDoorKeyhole_);
    LAYOUT_MEMBER("catDoorItem", catDoorItem_);
    LAYOUT_MEMBER("zoomControl", zoomControl_);
    LAYOUT_MEMBER("catKeyHoleControl", catKeyHoleControl_);
    return false;
}

void CatDoorLayer::catReactsThen(const char* key, std::function<void()> then) {
    if (!delegate_) return;
    delegate_->TrickCatActionSelector();
    // The timer needs its own copy of the callback, because it runs after this call has returned.
    scheduleOnce([then = std::move(then)](float) { then(); }, kClearDelay, key);
}

void CatDoorLayer::showKeyholeReady() {
    showUnlockedKeyhole(catDoorKeyhole_.get());
    if (catKeyHoleControl_) catKeyHoleControl_->setVisible(true);
    if (zoomControl_) zoomControl_->setVisible(false);
}

void CatDoorLayer::openDoor() {
    if (catDoorItem_) catDoorItem_->setVisible(false);
    openCatDoor(catDoor_.get(), catDoorKeyhole_.get(), delegate_);
}
