#pragma once
// A screen's wall picture on any window shape: the walls are drawn for the design (640 wide, a
// little taller than the tallest common phone), and a window taller or wider than the picture
// still sees wall all over instead of bands of the clear colour.
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace common {

class Backdrop {
  public:
    /// Scales `wall` (about its anchor, which the layouts put at its centre) so that it covers
    /// an area of `area` points: never smaller than drawn, as much larger as the area needs.
    /// Nothing for a missing wall or one without a size.
    static void cover(engine::Node* wall, const engine::Size& area);
};

}  // namespace common
