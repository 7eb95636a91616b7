#pragma once
// The art that every screen shares (the game's common atlases, the poster wall, the hint card)
// and the title's own pictures, made ready while the launch picture shows, so that no screen
// change waits for them.
//
// Shared art is resident: the screens' "drop unused textures" keeps it until the process ends.
// The title's pictures are only held until the splash is gone (the title holds them then).
// Each step decodes one picture; step() is meant to run once a frame so the splash keeps
// drawing; finish() does whatever is left at once.
#include <cstddef>
#include <vector>

#include "engine/Ref.h"

class SharedArt {
  public:
    /// Readies the next picture. False when there is nothing left to do.
    bool step();
    /// Readies everything not done yet.
    void finish();
    bool done() const { return next_ >= count(); }
    /// How many pictures there are to ready.
    static size_t count();
    /// Tells the texture cache which of them stay resident, whenever and by whom they load.
    static void keepResident();

  private:
    size_t next_ = 0;
    std::vector<engine::RefPtr<engine::Ref>> held_;  // the title's pictures, until we go
};
