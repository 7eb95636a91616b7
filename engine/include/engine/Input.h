#pragma once
// The back key and the accelerometer.
//
// Back key: delivered to every BackKeyListener that is enabled, in order of registration.
// Accelerometer: one receiver at a time (a newer one replaces the older); samples arrive at the
// set interval from the Director's frame loop with the latest values from the front end.
// Values: x positive when the right edge is down, y positive when the top edge is down,
// z +1 with the screen facing the floor, -1 facing the sky.
//
// Listeners are plain pointers; each listener's destructor unregisters it. A listener removed
// while the back key is being delivered is not called afterwards. At most one accelerometer
// sample is delivered per frame; its timestamp is the game time in seconds.
#include <vector>

namespace engine {

class BackKeyListener {
  public:
    virtual ~BackKeyListener();
    virtual void keyBackClicked() = 0;
};

struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

class AccelerometerListener {
  public:
    virtual ~AccelerometerListener();
    virtual void didAccelerate(const Acceleration& a) = 0;
};

class Input {
  public:
    static Input& instance();

    void addBackKeyListener(BackKeyListener* l);
    void removeBackKeyListener(BackKeyListener* l);
    /// Sends the back key to every listener registered at the time of the call.
    void backKeyPressed();

    /// Replaces the single receiver (nullptr = none).
    void setAccelerometerListener(AccelerometerListener* l);
    AccelerometerListener* accelerometerListener() const { return accel_; }
    void setAccelerometerInterval(double seconds) { interval_ = seconds; }
    double accelerometerInterval() const { return interval_; }
    /// Latest values from the front end (kept until changed). Each value is held to
    /// +-kMaxAcceleration; a sample holding NaN is dropped and the previous values stay.
    void setAcceleration(double x, double y, double z);
    /// In units of g: beyond what phone sensors measure (they top out at 16 g).
    static constexpr double kMaxAcceleration = 16;
    const Acceleration& acceleration() const { return current_; }
    /// Called by the Director each frame with the frame's dt; delivers samples at the interval.
    void tick(float dt);
    bool hasBackKeyListener(const BackKeyListener* l) const;
    /// Drops every listener and the latest values (Director::reset).
    void reset();

  private:
    std::vector<BackKeyListener*> back_;
    AccelerometerListener* accel_ = nullptr;
    double interval_ = 1.0 / 60;
    double sinceSample_ = 0;
    double clock_ = 0;
    Acceleration current_;
};

}  // namespace engine
