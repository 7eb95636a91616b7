#pragma once
// Opening a close-up from a fixture of a room, the way every puzzle does it.
#include "StageDelegates.h"
#include "engine/Node.h"

/// `layer` lies in a room's main view (room 1 = A, 2 = B). Plays "sounds/roomChange.mp3", tells
/// the room container through TrickSetZoomInfo(room, tag) (when a delegate is given), then hides
/// the room's main view, shows its zoom container and the container's child with `tag`. When the
/// layer is not in a room (two parents up), only the sound and the delegate call happen.
void openCloseUp(engine::Node* layer, int room, int tag, TrickDelegate* delegate);
