#include "Trick/kit/CloseUp.h"

#include "RoomA.h"
#include "RoomB.h"
#include "Sounds.h"

using namespace engine;

void openCloseUp(Node* layer, int room, int tag, TrickDelegate* delegate) {
    common::Sounds::playSE("sounds/roomChange.mp3");
    if (delegate) delegate->TrickSetZoomInfo(room, tag);
    // The layer, the room's main view, the room.
    Node* mainView = layer ? layer->getParent() : nullptr;
    Node* roomView = mainView ? mainView->getParent() : nullptr;
    Layer* main = nullptr;
    Layer* zoom = nullptr;
    if (auto* a = dynamic_cast<RoomA*>(roomView)) {
        main = a->getMainView();
        zoom = a->getZoomContainer();
    } else if (auto* b = dynamic_cast<RoomB*>(roomView)) {
        main = b->getMainView();
        zoom = b->getZoomContainer();
    } else {
        return;
    }
    if (main) main->setVisible(false);
    if (zoom) {
        zoom->setVisible(true);
        if (Node* closeUp = zoom->getChildByTag(tag)) closeUp->setVisible(true);
    }
}
