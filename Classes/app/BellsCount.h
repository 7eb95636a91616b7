#pragma once
// The bells count written on a plate (the navigation bar's, the chooser's, the result's): centred
// in the plate's field and shrunk when a long count would spill out of it, so that any count the
// store can hold, up to the largest int, reads whole.
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace common {

class BellsCount {
  public:
    /// The field of the navigation bar's plate "ui/point_bar.png" (150 x 60), right of the bell.
    static engine::Rect naviField() { return engine::Rect(50, 10, 90, 40); }
    /// The field of the chooser's and the result's plate "point.png" (130 x 64).
    static engine::Rect plateField() { return engine::Rect(58, 16, 58, 30); }

    /// Adds a label with `count` to `plate`, centred in `field` (plate points). Nothing when
    /// either is missing or the label cannot be made.
    static engine::Label* attach(engine::Sprite* plate, const engine::Rect& field, int count,
                                 engine::Color3B color);
    /// Writes `count` on a label made by attach, fitting it to `field` again.
    static void update(engine::Label* label, const engine::Rect& field, int count);
};

}  // namespace common
