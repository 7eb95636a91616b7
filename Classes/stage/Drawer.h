#pragma once
// The drawers of the rack: one button each, closed while its tag is -1 (as the layouts leave it)
// and open while it is 1; an "open" picture shows the drawer pulled out.
#include "engine/Ref.h"
#include "engine/Sprite.h"

/// Plays "sounds/rackOpenSe.mp3" and flips the drawer whose button is `sender`: shows
/// `openPicture` when it opens, hides it when it closes. Nothing but the sound when the sender is
/// not a node; a missing picture only flips the tag.
void toggleDrawer(engine::Ref* sender, engine::Sprite* openPicture);
