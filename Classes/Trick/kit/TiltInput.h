#pragma once
// The phone's sideways tilt, read the same way by every puzzle that is played by tipping the
// phone. A tilt layer keeps one TiltInput, starts it when it enters the scene and stores each
// sample in it; its per-frame tick asks direction() and moves things by a fixed step per frame
// (never scaled by the elapsed time, so speeds follow the frame rate).
//
// x is the engine's value: positive with the right edge down, about +-1 with the phone on its
// side. The sample is kept in single precision as delivered, without smoothing or calibration,
// and the dead zone is compared in single precision too, so a tilt of exactly 0.3 is level.
// Leaving the scene switches the accelerometer off (Layer::onExit does it).
#include "engine/Input.h"
#include "engine/Layer.h"

class TiltInput {
  public:
    static constexpr float kDeadZone = 0.3f;
    static constexpr double kSampleInterval = 1.0 / 60;

    /// Makes `layer` the accelerometer's receiver, sampling every 1/60 s. Call it from the
    /// layer's onEnter, after Layer::onEnter.
    static void start(engine::Layer& layer) {
        engine::Input::instance().setAccelerometerInterval(kSampleInterval);
        layer.setAccelerometerEnabled(true);
    }

    /// Keeps the latest sample.
    void store(const engine::Acceleration& a) {
        x = float(a.x);
        y = float(a.y);
        z = float(a.z);
    }

    /// +1 past the dead zone with the right edge down, -1 with the left edge down, 0 level
    /// (from -0.3 to 0.3 inclusive, and before any sample has come).
    int direction() const {
        if (x > kDeadZone) return 1;
        if (x < -kDeadZone) return -1;
        return 0;
    }

    float x = 0, y = 0, z = 0;
};
