#pragma once
// Opening an unlocked cat door, the step most stages end with.
#include "StageDelegates.h"
#include "engine/Sprite.h"

/// Plays "sounds/openDoorSe.mp3", hides the keyhole (its picture or its button), shows the door's
/// open frame "room_a_catdoor2.png" (from the default atlas, loaded first) and asks the room
/// container to show the way out (TrickClearControlSelector). Absent nodes or delegate are skipped.
void openCatDoor(engine::Sprite* door, engine::Node* keyhole, TrickDelegate* delegate);

/// Shows the unlocked keyhole: the frame "room_a_key2.png" from the default atlas (loaded
/// first), with a sparkle round it (sparkleAround). Skipped when there is no keyhole.
void showUnlockedKeyhole(engine::Sprite* keyhole);

/// The moment something unlocks: plays kUnlockSparkleSe and sends six little stars
/// ("unlock_sparkle.png", default atlas) out from the node's place, just above it in its
/// parent; they fade within 0.7 s and stay hidden. Skipped for a node without a parent.
void sparkleAround(engine::Node* node);
inline constexpr const char* kUnlockSparkleSe = "sounds/unlockSparkleSe.mp3";
/// Shows the locked keyhole again: the frame "room_a_key1.png", the same way.
void showLockedKeyhole(engine::Sprite* keyhole);
