/*
 * Hands over a fixture's item while its picture is visible; the first tap hides the picture, so
 * the next one only logs.
 */
#include "Trick/kit/ItemPickup.h"

#include "engine/Log.h"

bool itemLiesThere(const engine::Sprite* picture) {
    return picture && picture->isVisible();
}

bool pickUpItem(engine::Ref* sender, engine::Sprite* picture, TrickDelegate* delegate,
                const PickUpLines& lines) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button || !itemLiesThere(picture)) {
        ENGINE_LOG("%s", lines.gone);
        return false;
    }
    const int item = button->getTag();
    if (lines.taken && lines.takenWithItem)
        ENGINE_LOG("%s:%d", lines.taken, item);
    else if (lines.taken)
        ENGINE_LOG("%s", lines.taken);
    // Hidden before the delegate is told, so a second pick-up from within that call is refused.
    picture->setVisible(false);
    if (picture->getTag() == 1) picture->setTag(0);
    if (delegate) delegate->TrickSelector(item);
    return true;
}
