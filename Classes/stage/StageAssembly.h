#pragma once
// Per-stage puzzle assembly: one table row per stage says how its puzzle is put into the rooms.
//
// When the room container first enters the scene it calls assemble(); the row's function builds
// the stage's container class (Trick1, Trick2, ...), which reads the stage's layout files, and
// places each layer with place(), wiring the delegates. After the light-off overlays exist the
// container calls addDarkLayers(), which runs the row's optional dark-layer function.
//
// The table itself belongs to the puzzles (Trick/StagePuzzles.cpp), which stand above the stage
// framework: the app hands it over once at start-up (registerGame calls registerStagePuzzles,
// which calls setPuzzles). The framework never names a puzzle.
//
// Adding a stage: write Classes/Trick/TrickN.{h,cpp} with a static `assemble(StageComm&)` (and,
// if it has dark-only layers, `addDarkLayers(StageComm&)`), include its header in
// Trick/StagePuzzles.cpp and add one row to the table there. A stage without a row assembles
// nothing and is played as the empty rooms (light switch, drawers, clock and hints still work).
#include <cstddef>
#include <memory>
#include <string>

#include "StagePlace.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Node.h"

class StageComm;

/// One row of the assembly table.
struct StagePuzzle {
    int stageNo;
    /// Reads the stage's layers and places them (runs once per stage scene).
    void (*assemble)(StageComm& comm);
    /// Adds the dark-only layers after the light-off overlays exist; may be null.
    void (*addDarkLayers)(StageComm& comm);
};

class StageAssembly {
  public:
    /// Takes a copy of the assembly table, in place of the one set before.
    static void setPuzzles(const StagePuzzle* rows, std::size_t count);
    /// The row for a stage number, or nullptr when the stage has no puzzle yet.
    static const StagePuzzle* find(int stageNo);
    /// Runs the stage's assembly; false (and nothing placed) when it has none.
    static bool assemble(StageComm& comm, int stageNo);
    static void addDarkLayers(StageComm& comm, int stageNo);

    /// The node a place stands for (nullptr when the room or overlay is missing).
    static engine::Node* placeNode(StageComm& comm, StagePlace where);
    /// Adds a layer at a place without z-order or tag (it keeps its own tag). A layer that
    /// carries a RoomLink is linked to the room container and the place before it is added, so
    /// it knows them by the time it enters the scene.
    static bool place(StageComm& comm, engine::Node* layer, StagePlace where);
    /// Adds a layer at a place with a z-order and a tag.
    static bool place(StageComm& comm, engine::Node* layer, StagePlace where, int z, int tag);
    /// The usual two steps of a row for one layer: place it, then hand it its delegate. Does
    /// nothing when the layer could not be read.
    template <class L, class D>
    static void placeWired(StageComm& comm, L* layer, StagePlace where, D* delegate) {
        if (!layer) return;
        place(comm, layer, where);
        layer->setDelegate(delegate);
    }
    template <class L, class D>
    static void placeWired(StageComm& comm, L* layer, StagePlace where, int z, int tag,
                           D* delegate) {
        if (!layer) return;
        place(comm, layer, where, z, tag);
        layer->setDelegate(delegate);
    }

    /// Reads one puzzle layout with a fresh reader that knows exactly `className`, made by the
    /// loader L (the class's companion loader). Close-up classes (name containing "Zoom") are
    /// hidden right after reading. Returns the root (autoreleased: place it in this frame) or
    /// nullptr, with a log line, when the file cannot be read.
    template <class T, class L = engine::LayerLoader<T>>
    static T* readLayer(const std::string& path, const std::string& className) {
        engine::LoaderLibrary lib;
        lib.registerLoader(className, std::make_unique<L>());
        engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create(&lib);
        T* layer = dynamic_cast<T*>(reader->readNodeGraphFromFile(path));
        if (!layer) {
            ENGINE_WARN("StageAssembly: %s gave no %s", path.c_str(), className.c_str());
            return nullptr;
        }
        if (className.find("Zoom") != std::string::npos) layer->setVisible(false);
        return layer;
    }

    /// Loads the shared atlas "ccbResources/default.plist" before a frame switch.
    static void loadDefaultAtlas();
};
