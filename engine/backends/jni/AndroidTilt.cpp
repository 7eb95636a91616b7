#include "jni/AndroidTilt.h"

namespace engine {

Tilt tiltFromAndroid(double x, double y, double z, int rotation) {
    // First the device's axes turned to the picture's (right and up on the screen) ...
    double right = x, up = y;
    switch (rotation) {
        case 1:  // the device turned a quarter counter-clockwise: its right edge is the top
            right = -y;
            up = x;
            break;
        case 2:
            right = -x;
            up = -y;
            break;
        case 3:
            right = y;
            up = -x;
            break;
        default:
            break;
    }
    // ... then the push against gravity turned into gravity, in g.
    return Tilt{-right / kStandardGravity, -up / kStandardGravity, -z / kStandardGravity};
}

}  // namespace engine
