/*
 * The stage's three layers are read from their layout files and placed in the rooms, with the lock
 * reporting to the room A layer so that solving it can act on the cat door.
 */
#include "Trick/Trick20.h"

#include "CloseUpTags.h"
#include "RoomB.h"
#include "StageAssembly.h"
#include "StageComm.h"

using namespace engine;

bool Trick20::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick20A, Trick20ALoader>("ccbi/trick_20_a.ccbi", "Trick20A");
    b = StageAssembly::readLayer<Trick20B, Trick20BLoader>("ccbi/trick_20_b.ccbi", "Trick20B");
    zoom = StageAssembly::readLayer<Trick20AZoom, Trick20AZoomLoader>("ccbi/trick_20_a_zoom.ccbi",
                                                                      "Trick20AZoom");
    return true;
}

void Trick20::assemble(StageComm& comm) {
    Trick20* t = Trick20::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    // This layer only shows pictures and gets no delegate, so it is placed without wiring, and its
    // null check is made here.
    if (t->b) {
        StageAssembly::place(comm, t->b, StagePlace::BMain);
    }
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
    // The wall clock shows no hands in this stage.
    if (RoomB* roomB = comm.getRoomB()) {
        if (roomB->getMinuteHand()) roomB->getMinuteHand()->setVisible(false);
        if (roomB->getHourHand()) roomB->getHourHand()->setVisible(false);
    }
}
