// Android's accelerometer readings turned into the game's tilt.
#include <gtest/gtest.h>

#include "jni/AndroidTilt.h"

namespace {

using engine::kStandardGravity;
constexpr double g = kStandardGravity;

struct Case {
    const char* pose;
    double ax, ay, az;  // what Android reports, m/s^2
    int rotation;
    double x, y, z;  // what the game reads, g
};

TEST(AndroidTilt, PosesOfAPhoneAndOfALandscapeTablet) {
    const Case cases[] = {
        {"flat on a table, screen up", 0, 0, g, 0, 0, 0, -1},
        {"flat, screen down", 0, 0, -g, 0, 0, 0, 1},
        {"upright in the hand", 0, g, 0, 0, 0, -1, 0},
        {"right edge down", -g, 0, 0, 0, 1, 0, 0},
        {"left edge down", g, 0, 0, 0, -1, 0, 0},
        {"top edge down", 0, -g, 0, 0, 0, 1, 0},
        {"tipped right by 45 degrees, screen up", -g * 0.7071, 0, g * 0.7071, 0, 0.7071, 0,
         -0.7071},
        {"an unknown rotation counts as none", -g, 0, 0, 7, 1, 0, 0},
        // A tablet made landscape shows the portrait picture turned a quarter: the picture's
        // right edge is the device's bottom (rotation 1) or top (rotation 3) edge.
        {"rotation 1, picture's right edge down", 0, g, 0, 1, 1, 0, 0},
        {"rotation 1, picture's top edge down", -g, 0, 0, 1, 0, 1, 0},
        {"rotation 2, picture's right edge down", g, 0, 0, 2, 1, 0, 0},
        {"rotation 3, picture's right edge down", 0, -g, 0, 3, 1, 0, 0},
        {"rotation 3, picture's top edge down", g, 0, 0, 3, 0, 1, 0},
        {"rotation 3, flat", 0, 0, g, 3, 0, 0, -1},
    };
    for (const Case& c : cases) {
        const engine::Tilt t = engine::tiltFromAndroid(c.ax, c.ay, c.az, c.rotation);
        EXPECT_NEAR(t.x, c.x, 1e-4) << c.pose;
        EXPECT_NEAR(t.y, c.y, 1e-4) << c.pose;
        EXPECT_NEAR(t.z, c.z, 1e-4) << c.pose;
    }
}

}  // namespace
