/*
 * The larger of the width and height ratios wins, so a 640 x 1200 wall over 640 x 1500 scales by
 * 1.25.
 */
#include "Backdrop.h"

#include <algorithm>

namespace common {

void Backdrop::cover(engine::Node* wall, const engine::Size& area) {
    if (!wall) return;
    const engine::Size s = wall->getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    wall->setScale(std::max({1.0f, area.width / s.width, area.height / s.height}));
}

}  // namespace common
