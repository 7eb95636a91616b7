#pragma once
// The accelerometer as the game reads it, from what Android reports.
//
// Android gives m/s^2 along the device's natural axes (x to the right, y to the top, z out of
// the screen, in the orientation the device was built for) and counts the push against gravity:
// lying flat, screen up, it reads z = +9.81; upright, y = +9.81. The game wants gravity in g
// along the axes of its portrait picture: x > 0 when the right edge goes down, y > 0 when the
// top edge goes down, z = -1 facing the sky and +1 facing the floor.
//
// `rotation` is the display's rotation from the natural orientation in quarter turns, as
// Android's Display.getRotation() gives it (0 to 3). It is 0 on phones, which are made
// portrait; a tablet made landscape shows the portrait picture at 1 or 3. Other values are
// taken as 0.
namespace engine {

struct Tilt {
    double x = 0, y = 0, z = 0;
};

constexpr double kStandardGravity = 9.80665;  // m/s^2 in 1 g

Tilt tiltFromAndroid(double x, double y, double z, int rotation);

}  // namespace engine
