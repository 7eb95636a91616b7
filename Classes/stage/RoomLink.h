#pragma once
// The link from a puzzle layer to the room container it was placed in.
//
// StageAssembly::place sets it, before the layer enters the scene, together with the place the
// layer was put in. A puzzle reads the selected item, closes a close-up, finds its room or tells
// the stage scene layer through this link instead of counting its way up the node tree, so a
// wrapper node added to a layout changes nothing. The pointer is plain and never owned: the room
// container holds the layer in its subtree and outlives it. Before the layer is placed (or when a
// test builds it alone) every answer is the empty one: no room, nothing selected, nothing closed.
#include "StagePlace.h"

class Stage;
class StageComm;
namespace engine {
class Layer;
}

class RoomLink {
  public:
    virtual ~RoomLink() = default;

    void linkRoomContainer(StageComm* comm, StagePlace where) {
        comm_ = comm;
        place_ = where;
    }
    StageComm* roomContainer() const { return comm_; }
    StagePlace placedIn() const { return place_; }

    /// Room A for the places of room A, room B for those of room B (its poster close-up and its
    /// dark overlays included); nullptr for the container itself or when not placed.
    engine::Layer* room() const;
    /// That room's main view and zoom container (nullptr as above).
    engine::Layer* roomMainView() const;
    engine::Layer* roomZoomContainer() const;
    /// 1 for room A, 2 for room B, 0 otherwise.
    int roomNo() const;
    /// True when the layer's room is the one on screen.
    bool roomShown() const;
    /// The item selected in the item bar, as the room container keeps it; 0 when none.
    int selectedItem() const;
    /// Closes the open close-up through the room container (the item bar gets its change-room
    /// button back and the cat figure returns).
    void closeCloseUp() const;
    /// The stage scene layer the room container belongs to.
    Stage* stage() const;

  private:
    StageComm* comm_ = nullptr;
    StagePlace place_ = StagePlace::Container;
};
