#pragma once
// Halving a decoded picture: the smaller levels the drawing backends keep, and the pictures the
// texture cache keeps at half their file's size on screens that never show the full size.
#include "engine/Backend.h"

namespace engine {

/// Halves a four-byte-per-pixel image with a 2x2 box filter weighted by alpha, so transparent
/// neighbours do not darken the edges. Alpha must be the fourth byte; the other three may be in
/// any order (RGBA, or the BGRA of the software backend's textures), they are treated alike. An
/// odd side rounds up (its last column or row is averaged with itself). An image with fewer
/// bytes than its size needs gives an empty image (0 x 0), which no backend makes a texture of.
Image halveImage(const Image& src);

}  // namespace engine
