#include "StageAssembly.h"

#include "RoomA.h"
#include "RoomB.h"
#include "RoomH.h"
#include "RoomLink.h"
#include "StageComm.h"
#include "engine/Caches.h"

// Stage puzzles, one include and one table row each.
#include "Trick/Trick1.h"
#include "Trick/Trick10.h"
#include "Trick/Trick11.h"
#include "Trick/Trick12.h"
#include "Trick/Trick13.h"
#include "Trick/Trick14.h"
#include "Trick/Trick15.h"
#include "Trick/Trick16.h"
#include "Trick/Trick17.h"
#include "Trick/Trick18.h"
#include "Trick/Trick19.h"
#include "Trick/Trick2.h"
#include "Trick/Trick20.h"
#include "Trick/Trick3.h"
#include "Trick/Trick4.h"
#include "Trick/Trick5.h"
#include "Trick/Trick6.h"
#include "Trick/Trick7.h"
#include "Trick/Trick8.h"
#include "Trick/Trick9.h"
#include "Trick/TrickSp1.h"
#include "Trick/TrickSp2.h"
#include "Trick/TrickSp3.h"
#include "Trick/TrickSp4.h"
#include "Trick/TrickSp5.h"

using namespace engine;

namespace {
const StagePuzzle kPuzzles[] = {
    {1, &Trick1::assemble, nullptr},
    {2, &Trick2::assemble, nullptr},
    {3, &Trick3::assemble, nullptr},
    {4, &Trick4::assemble, nullptr},
    {5, &Trick5::assemble, nullptr},
    {6, &Trick6::assemble, &Trick6::addDarkLayers},
    {7, &Trick7::assemble, nullptr},
    {8, &Trick8::assemble, nullptr},
    {9, &Trick9::assemble, nullptr},
    {10, &Trick10::assemble, nullptr},
    {11, &Trick11::assemble, &Trick11::addDarkLayers},
    {12, &Trick12::assemble, nullptr},
    {13, &Trick13::assemble, nullptr},
    {14, &Trick14::assemble, nullptr},
    {15, &Trick15::assemble, nullptr},
    {16, &Trick16::assemble, nullptr},
    {17, &Trick17::assemble, nullptr},
    {18, &Trick18::assemble, &Trick18::addDarkLayers},
    {19, &Trick19::assemble, nullptr},
    {20, &Trick20::assemble, nullptr},
    {-1, &TrickSp1::assemble, nullptr},
    {-2, &TrickSp2::assemble, &TrickSp2::addDarkLayers},
    {-3, &TrickSp3::assemble, nullptr},
    {-4, &TrickSp4::assemble, nullptr},
    {-5, &TrickSp5::assemble, nullptr},
};
}  // namespace

const StagePuzzle* StageAssembly::find(int stageNo) {
    for (const StagePuzzle& p : kPuzzles)
        if (p.stageNo == stageNo) return &p;
    return nullptr;
}

bool StageAssembly::assemble(StageComm& comm, int stageNo) {
    const StagePuzzle* p = find(stageNo);
    if (!p || !p->assemble) {
        ENGINE_WARN("StageAssembly: stage %d has no puzzle; the rooms are empty", stageNo);
        return false;
    }
    p->assemble(comm);
    return true;
}

void StageAssembly::addDarkLayers(StageComm& comm, int stageNo) {
    const StagePuzzle* p = find(stageNo);
    if (p && p->addDarkLayers) p->addDarkLayers(comm);
}

Node* StageAssembly::placeNode(StageComm& comm, StagePlace where) {
    RoomA* a = comm.getRoomA();
    RoomB* b = comm.getRoomB();
    switch (where) {
        case StagePlace::AMain:
            return a ? a->getMainView() : nullptr;
        case StagePlace::BMain:
            return b ? b->getMainView() : nullptr;
        case StagePlace::AZoom:
            return a ? a->getZoomContainer() : nullptr;
        case StagePlace::BZoom:
            return b ? b->getZoomContainer() : nullptr;
        case StagePlace::H:
            return comm.getRoomH();
        case StagePlace::Container:
            return &comm;
        case StagePlace::BDark:
            return b ? b->getMainLightOff() : nullptr;
        case StagePlace::BZoomDark:
            return b ? b->getZoomLightOff() : nullptr;
    }
    return nullptr;
}

namespace {
void link(StageComm& comm, Node* layer, StagePlace where) {
    if (auto* linked = dynamic_cast<RoomLink*>(layer)) linked->linkRoomContainer(&comm, where);
}
}  // namespace

bool StageAssembly::place(StageComm& comm, Node* layer, StagePlace where) {
    Node* parent = placeNode(comm, where);
    if (!layer || !parent) return false;
    link(comm, layer, where);
    parent->addChild(layer);
    return true;
}

bool StageAssembly::place(StageComm& comm, Node* layer, StagePlace where, int z, int tag) {
    Node* parent = placeNode(comm, where);
    if (!layer || !parent) return false;
    link(comm, layer, where);
    parent->addChild(layer, z, tag);
    return true;
}

void StageAssembly::loadDefaultAtlas() {
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/default.plist",
                                                         "ccbResources/default.png");
}
