#pragma once
// Opening a close-up from a fixture of a room, the way every puzzle does it.
#include "RoomLink.h"
#include "StageDelegates.h"

/// `layer` was placed in a room (room 1 = A, 2 = B). Plays "sounds/roomChange.mp3", tells the
/// room container through TrickSetZoomInfo(room, tag) (when a delegate is given), then hides the
/// layer's room's main view, shows its zoom container and the container's child with `tag`.
/// When the layer lies elsewhere (the container, the poster close-up, a dark overlay) or was not
/// placed, only the sound and the delegate call happen.
void openCloseUp(const RoomLink* layer, int room, int tag, TrickDelegate* delegate);
