#include "Trick/kit/CloseUp.h"

#include "Sounds.h"
#include "engine/Layer.h"

using namespace engine;

void openCloseUp(const RoomLink* layer, int room, int tag, TrickDelegate* delegate) {
    common::Sounds::playSE("sounds/roomChange.mp3");
    if (delegate) delegate->TrickSetZoomInfo(room, tag);
    // Only a layer lying in a room's own view or zoom container opens that room's close-ups.
    if (!layer) return;
    switch (layer->placedIn()) {
        case StagePlace::AMain:
        case StagePlace::BMain:
        case StagePlace::AZoom:
        case StagePlace::BZoom:
            break;
        default:
            return;
    }
    Layer* main = layer->roomMainView();
    Layer* zoom = layer->roomZoomContainer();
    if (main) main->setVisible(false);
    if (zoom) {
        zoom->setVisible(true);
        if (Node* closeUp = zoom->getChildByTag(tag)) closeUp->setVisible(true);
    }
}
