/*
 * Handles the zoom buttons that special stages 1 and 2 share, and builds stage 1. A press on a
 * button becomes a close-up tag, which must match the tag under which assemble put the layer into
 * the room's zoom container. init reads the layouts into plain pointers; assemble then places the
 * layers and wires the lock to room A's layer, so that an opened lock reports back there.
 */
#include "Trick/TrickSp1.h"

#include <cstring>

#include "CloseUpTags.h"
#include "RoomA.h"
#include "RoomB.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CloseUp.h"
#include "engine/Log.h"

using namespace engine;

// ---------------------------------------------------------------- shared by the special stages

int TaggedZoomCatDoor::closeUpTagFor(int buttonTag) {
    switch (buttonTag) {
        case 1:
            return closeup::kFirst;
        case 2:
            return closeup::kSecond;
        default:
            return 0;
    }
}

void TaggedZoomCatDoor::onZoomControl(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    // -1 matches no case in closeUpTagFor, so a sender that is null or not a Node ends in the
    // warning below.
    int roomTag = button ? button->getTag() : -1;
    ENGINE_LOG("%s::onZoomControl roomTag:%d", logName(), roomTag);
    int tag = closeUpTagFor(roomTag);
    Layer* room = this->room();
    Layer* zoom = roomZoomContainer();
    // Button tag 3 gives 0 and stops here; button tag 2 gives closeup::kSecond and goes on only if
    // the zoom container holds a child with that tag. With no room the container is not checked.
    if (!tag || (room && (!zoom || !zoom->getChildByTag(tag)))) {
        // Opening a close-up the room does not hold would leave the player an empty screen.
        ENGINE_WARN("%s: no close-up for zoom button tag %d", logName(), roomTag);
        return;
    }
    openCloseUp(tag);
}

ControlCallback RoomBZoomLayer::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    return nullptr;
}

void RoomBZoomLayer::onZoomControl(Ref*) {
    ENGINE_LOG("%s::onZoomControl", logName());
    openCloseUp(this, 2, closeup::kFirst, delegate_);
}

// ---------------------------------------------------------------- special stage 1

bool TrickSp1::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<TrickSp1A, TrickSp1ALoader>("ccbi/trick_sp_1_a.ccbi", "TrickSp1A");
    b = StageAssembly::readLayer<TrickSp1B, TrickSp1BLoader>("ccbi/trick_sp_1_b.ccbi", "TrickSp1B");
    zoom = StageAssembly::readLayer<TrickSp1AZoom, TrickSp1AZoomLoader>(
        "ccbi/trick_sp_1_a_zoom.ccbi", "TrickSp1AZoom");
    zoom1 = StageAssembly::readLayer<TrickSp1AZoom1, TrickSp1AZoom1Loader>(
        "ccbi/trick_sp_1_a_zoom1.ccbi", "TrickSp1AZoom1");
    bZoom = StageAssembly::readLayer<TrickSp1BZoom, TrickSp1BZoomLoader>(
        "ccbi/trick_sp_1_b_zoom.ccbi", "TrickSp1BZoom");
    return true;
}

void TrickSp1::assemble(StageComm& comm) {
    TrickSp1* t = TrickSp1::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
    // The picture close-ups have no delegate to wire, so they are placed directly, and only if
    // their layout gave a layer.
    if (t->zoom1) StageAssembly::place(comm, t->zoom1, StagePlace::AZoom, 0, closeup::kSecond);
    if (t->bZoom) StageAssembly::place(comm, t->bZoom, StagePlace::BZoom, 0, closeup::kFirst);
}
