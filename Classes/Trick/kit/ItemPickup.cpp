#include "Trick/kit/ItemPickup.h"

#include "engine/Log.h"

bool pickUpItem(engine::Ref* sender, engine::Sprite* item, TrickDelegate* delegate) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || !item || item->getTag() != 1) {
        ENGINE_LOG("アイテム取得済み:key");
        return false;
    }
    ENGINE_LOG("アイテムゲット:key");
    item->setVisible(false);
    item->setTag(0);
    if (delegate) delegate->TrickSelector(button->getTag());
    return true;
}
