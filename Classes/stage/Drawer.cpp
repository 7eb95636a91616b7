/*
 * Flips one drawer, keeping its state in the button's tag.
 */
#include "Drawer.h"

#include "Sounds.h"

using namespace engine;

void toggleDrawer(Ref* sender, Sprite* openPicture) {
    common::Sounds::playSE("sounds/rackOpenSe.mp3");
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    // A first tap finds -1, shows the picture and stores 1; the next hides it and restores -1.
    const bool opening = button->getTag() == -1;
    if (openPicture) openPicture->setVisible(opening);
    button->setTag(opening ? 1 : -1);
}
