/*
 * Loads the layers of a stage and places them in the two rooms. init reads the layouts and
 * assemble then hands each root to its container, so create must succeed before anything is
 * placed.
 */
#include "Trick/Trick7.h"

#include "CloseUpTags.h"
#include "StageAssembly.h"
#include "StageComm.h"

using namespace engine;

bool Trick7::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick7A, Trick7ALoader>("ccbi/trick_7_a.ccbi", "Trick7A");
    b = StageAssembly::readLayer<Trick7B, Trick7BLoader>("ccbi/trick_7_b.ccbi", "Trick7B");
    zoom = StageAssembly::readLayer<Trick7AZoom, Trick7AZoomLoader>("ccbi/trick_7_a_zoom.ccbi",
                                                                    "Trick7AZoom");
    return true;
}

void Trick7::assemble(StageComm& comm) {
    Trick7* t = Trick7::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    // With the A layer as delegate, the lock's opened() ends in that layer's lockOpened().
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
}
