/*
 * Turns taps on the item slots into one selected item number, which is kept here and copied to the
 * room container. onItem reads the number and the position off the tapped node, and
 * setSelectedItemNo settles the toggle, moves the highlight and passes the result up. The room and
 * back buttons leave the actual change to the delegate.
 */
#include "StageUi.h"

#include <cstring>

#include "Sounds.h"
#include "Stage.h"
#include "StageComm.h"
#include "engine/Caches.h"

using namespace engine;

bool StageUi::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("itemBar", itemBar_);
    LAYOUT_MEMBER("item1", items_[0]);
    LAYOUT_MEMBER("item2", items_[1]);
    LAYOUT_MEMBER("item3", items_[2]);
    LAYOUT_MEMBER("item4", items_[3]);
    LAYOUT_MEMBER("changeRoom", changeRoom_);
    LAYOUT_MEMBER("back", back_);
    return false;
}

MenuCallback StageUi::onResolveMenuSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onItem1", onItem1);
    LAYOUT_SELECTOR("onItem2", onItem2);
    LAYOUT_SELECTOR("onItem3", onItem3);
    LAYOUT_SELECTOR("onItem4", onItem4);
    return nullptr;
}

// Control buttons use another callback type than menu items, so their names are resolved here and
// not in onResolveMenuSelector.
ControlCallback StageUi::onResolveControlSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onChangeRoom", onChangeRoom);
    LAYOUT_SELECTOR("onBack", onBack);
    return nullptr;
}

MenuItem* StageUi::getItemSlot(int slot) const {
    return slot >= 1 && slot <= 4 ? items_[slot - 1].get() : nullptr;
}

void StageUi::onEnter() {
    Layer::onEnter();
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/default.plist",
                                                         "ccbResources/default.png");
    // Made once, after the sheet above is loaded; entering again reuses the same sprite.
    if (!highlight_ && itemBar_) {
        highlight_ = Sprite::createWithSpriteFrameName("ui/item_on.png");
        if (highlight_) {
            itemBar_->addChild(highlight_);
            highlight_->setVisible(false);
        }
    }
}

void StageUi::onItem(Ref* sender, int slot) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    Vec2 where = item->getPosition();
    int tag = item->getTag();
    if (tag == 0) return;  // an empty slot keeps the current selection
    setSelectedItemNo(tag, where);
    // Told after the selection has changed, and also when the tap cleared it.
    if (slot == 1 && stageNo_ == 1 && tutorial_) tutorial_->TutorialSelector(3);
}

void StageUi::setSelectedItemNo(int itemNo, Vec2 point) {
    // With item 3 selected, another 3 becomes 0 here, and that 0 is what gets stored and copied.
    if (itemNo == selectedItemNo_) itemNo = 0;
    selectedItemNo_ = itemNo;
    if (highlight_) {
        if (itemNo > 0) {
            highlight_->setPosition(point);
            highlight_->setVisible(true);
        } else {
            highlight_->setVisible(false);
        }
    }
    // Looked up on each call; outside a Stage the bar still keeps its own selection.
    auto* stage = findAncestor<Stage>();
    if (stage && stage->getStageComm()) stage->getStageComm()->setSelectedItemNo(itemNo);
}

void StageUi::onChangeRoom(Ref*) {
    if (stageNo_ == 1 && tutorial_) tutorial_->TutorialSelector(2);
    if (delegate_) delegate_->StageUiChangeRoomSelector();
    common::Sounds::playSE("sounds/roomChange.mp3");
}

void StageUi::onBack(Ref*) {
    if (delegate_) delegate_->StageUiBackSelector();
    common::Sounds::playSE("sounds/roomChange.mp3");
}
