/*
 * Answers a puzzle layer's questions about its surroundings from the stored container pointer and
 * place. roomNo turns the place into a room number, and the other room queries branch on that
 * number; item, close-up and stage requests go straight to the container.
 */
#include "RoomLink.h"

#include "RoomA.h"
#include "RoomB.h"
#include "Stage.h"
#include "StageComm.h"

using namespace engine;

int RoomLink::roomNo() const {
    // Returning 0 without a container is what lets the functions below use comm_ unchecked in
    // cases 1 and 2.
    if (!comm_) return 0;
    switch (place_) {
        case StagePlace::AMain:
        case StagePlace::AZoom:
            return 1;
        case StagePlace::BMain:
        case StagePlace::BZoom:
        case StagePlace::H:
        case StagePlace::BDark:
        case StagePlace::BZoomDark:
            return 2;
        case StagePlace::Container:
            return 0;
    }
    // Reached only if place_ holds a value outside the listed ones.
    return 0;
}

Layer* RoomLink::room() const {
    switch (roomNo()) {
        case 1:
            return comm_->getRoomA();
        case 2:
            return comm_->getRoomB();
    }
    return nullptr;
}

Layer* RoomLink::roomMainView() const {
    switch (roomNo()) {
        case 1:
            return comm_->getRoomA() ? comm_->getRoomA()->getMainView() : nullptr;
        case 2:
            return comm_->getRoomB() ? comm_->getRoomB()->getMainView() : nullptr;
    }
    return nullptr;
}

Layer* RoomLink::roomZoomContainer() const {
    switch (roomNo()) {
        case 1:
            return comm_->getRoomA() ? comm_->getRoomA()->getZoomContainer() : nullptr;
        case 2:
            return comm_->getRoomB() ? comm_->getRoomB()->getZoomContainer() : nullptr;
    }
    return nullptr;
}

bool RoomLink::roomShown() const {
    Layer* r = room();
    // Tests the room node's own visible flag; a hidden parent is not taken into account.
    return r && r->isVisible();
}

int RoomLink::selectedItem() const {
    return comm_ ? comm_->getSelectedItemNo() : 0;
}

void RoomLink::closeCloseUp() const {
    if (comm_) comm_->closeZoom();
}

Stage* RoomLink::stage() const {
    return comm_ ? comm_->getStage() : nullptr;
}
