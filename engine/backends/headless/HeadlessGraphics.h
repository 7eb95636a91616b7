#pragma once
// Offscreen drawing for tests, play scripts and screenshots: the same drawing code as the window
// (SdlGraphics) on SDL's software renderer, so a headless frame and a window frame are the same
// picture. Needs no display. savePng(path) writes the exact frame.
#include "sdl/SdlGraphics.h"

namespace backends {

class HeadlessGraphics : public SdlGraphics {
  public:
    HeadlessGraphics(int frameWidth = 640, int frameHeight = 1136)
        : SdlGraphics(Software{}, frameWidth, frameHeight) {}
};

}  // namespace backends
