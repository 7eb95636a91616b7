/*
 * Reads a digit-lock stage's layouts and wires their roots into the rooms. assemble depends on
 * init having filled the three pointers, which create triggers.
 */
#include "Trick/Trick8.h"

#include "CloseUpTags.h"
#include "StageAssembly.h"
#include "StageComm.h"

using namespace engine;

bool Trick8::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick8A, Trick8ALoader>("ccbi/trick_8_a.ccbi", "Trick8A");
    b = StageAssembly::readLayer<Trick8B, Trick8BLoader>("ccbi/trick_8_b.ccbi", "Trick8B");
    zoom = StageAssembly::readLayer<Trick8AZoom, Trick8AZoomLoader>("ccbi/trick_8_a_zoom.ccbi",
                                                                    "Trick8AZoom");
    return true;
}

void Trick8::assemble(StageComm& comm) {
    Trick8* t = Trick8::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    // The lock reports to the A layer, not to the container: opened() calls its
    // Trick8ACatActionSelector, which runs lockOpened().
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
}
