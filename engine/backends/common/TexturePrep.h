#pragma once
// Preparing decoded pictures for filtered drawing, shared by the drawing backends: colouring
// the invisible rim so that filtering draws no dark edge, and the half-size copies used when a
// picture is drawn much smaller than its pixels. Plain C++, no graphics library.
#include <cstdint>
#include <vector>

#include "engine/Backend.h"
#include "engine/ImageHalving.h"

namespace backends {

/// Half-size copies are made for pictures whose shorter side is at least twice this, up to
/// kMaxMipLevels of them, each at least kMinMipSide on its shorter side.
constexpr int kMinMipSide = 16;
constexpr int kMaxMipLevels = 4;

/// In place: gives fully transparent pixels next to visible ones (two pixels deep) the colour of
/// those neighbours. They stay invisible, but filtering that mixes them in draws no dark rim.
/// Alpha is the fourth byte, as for engine::halveImage. Running it twice changes nothing more.
void bleedEdges(engine::Image& img);

/// The half-size copies of `img` (engine::halveImage, not `img` itself), largest first, not bled;
/// empty for small pictures. Made from the picture as it is, so bleed `img` only after this.
std::vector<engine::Image> smallerLevels(const engine::Image& img);

/// How many pictures smallerLevels() makes for a picture of this size.
int smallerLevelCount(int width, int height);

/// Which level (0 = the picture itself) to draw when `texels` texture pixels cover `pixels`
/// target pixels (both as areas), given `levels` levels in all.
int levelFor(double texels, double pixels, int levels);

/// Doubled area of the triangle (x0,y0) (x1,y1) (x2,y2).
float triangleArea2(float x0, float y0, float x1, float y1, float x2, float y2);

}  // namespace backends
