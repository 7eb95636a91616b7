/*
 * Builds the stage as a chain of reports: the lock close-up tells the cat-door layer, which tells
 * the room container. The dark view of room B is read apart from the others, by addDarkLayers, and
 * reports to nobody.
 */
#include "Trick/Trick18.h"

#include "CloseUpTags.h"
#include "StageAssembly.h"
#include "StageComm.h"

using namespace engine;

bool Trick18::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick18A, Trick18ALoader>("ccbi/trick_18_a.ccbi", "Trick18A");
    zoom = StageAssembly::readLayer<Trick18AZoom, Trick18AZoomLoader>("ccbi/trick_18_a_zoom.ccbi",
                                                                      "Trick18AZoom");
    return true;
}

void Trick18::assemble(StageComm& comm) {
    Trick18* t = Trick18::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    // The delegate is t->a, not comm: its Trick18ACatActionSelector turns the lock's report into
    // lockOpened.
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
}

void Trick18::addDarkLayers(StageComm& comm) {
    Trick18BOff* dark = StageAssembly::readLayer<Trick18BOff, Trick18BOffLoader>(
        "ccbi/trick_18_b_off.ccbi", "Trick18BOff");
    StageAssembly::place(comm, dark, StagePlace::BDark);
}
