/*
 * Keeps a table of puzzles by stage number and uses it to fill the rooms of a StageComm.
 * setPuzzles has to run before assemble or addDarkLayers can find a row. The row's own functions
 * do the building, and place gives them one way to link a layer to its container and attach it at
 * a named spot.
 */
#include "StageAssembly.h"

#include <vector>

#include "RoomA.h"
#include "RoomB.h"
#include "RoomH.h"
#include "RoomLink.h"
#include "StageComm.h"
#include "engine/Caches.h"

using namespace engine;

namespace {
// A function-local static is built on first call, so the table can be filled even during static
// initialisation.
std::vector<StagePuzzle>& puzzles() {
    static std::vector<StagePuzzle> rows;
    return rows;
}
}  // namespace

void StageAssembly::setPuzzles(const StagePuzzle* rows, std::size_t count) {
    // Replaces the whole table with copies; pointers returned earlier by find are no longer valid
    // afterwards.
    puzzles().assign(rows, rows + count);
}

const StagePuzzle* StageAssembly::find(int stageNo) {
    // With duplicate stage numbers the first row wins.
    for (const StagePuzzle& p : puzzles())
        if (p.stageNo == stageNo) return &p;
    return nullptr;
}

bool StageAssembly::assemble(StageComm& comm, int stageNo) {
    const StagePuzzle* p = find(stageNo);
    if (!p || !p->assemble) {
        ENGINE_WARN("StageAssembly: stage %d has no puzzle; the rooms are empty", stageNo);
        return false;
    }
    // The true returned next means the row's function was run, not that each of its layers was
    // placed.
    p->assemble(comm);
    return true;
}

void StageAssembly::addDarkLayers(StageComm& comm, int stageNo) {
    const StagePuzzle* p = find(stageNo);
    if (p && p->addDarkLayers) p->addDarkLayers(comm);
}

// Gives nullptr while the room or the requested view does not exist, which makes place return
// false.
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
    // Layers that are not a RoomLink are placed all the same, just without a link.
    if (auto* linked = dynamic_cast<RoomLink*>(layer)) linked->linkRoomContainer(&comm, where);
}
}  // namespace

bool StageAssembly::place(StageComm& comm, Node* layer, StagePlace where) {
    Node* parent = placeNode(comm, where);
    if (!layer || !parent) return false;
    // Linking comes first because addChild on a running parent can trigger onEnter, where the
    // layer may already need its room.
    link(comm, layer, where);
    parent->addChild(layer);
    return true;
}

bool StageAssembly::place(StageComm& comm, Node* layer, StagePlace where, int z, int tag) {
    Node* parent = placeNode(comm, where);
    // On failure the layer is neither linked nor added.
    if (!layer || !parent) return false;
    link(comm, layer, where);
    parent->addChild(layer, z, tag);
    return true;
}

void StageAssembly::loadDefaultAtlas() {
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/default.plist",
                                                         "ccbResources/default.png");
}
