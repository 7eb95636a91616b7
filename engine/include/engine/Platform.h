#pragma once
// Time and chance from the platform: the local time of day (overridable for tests and --clock)
// and a seedable random source.
#include <cstdint>
#include <optional>
#include <random>

namespace engine {

struct TimeOfDay {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;
};

class Platform {
  public:
    static Platform& instance();
    /// The local time, or the override when one is set.
    TimeOfDay localTime() const;
    void setTimeOverride(std::optional<TimeOfDay> t) { override_ = t; }
    void seed(uint32_t s) { rng_.seed(s); }
    /// Uniform integer in [lo, hi].
    int randomInt(int lo, int hi);
    /// Uniform in [0, 1).
    double random01();

  private:
    std::optional<TimeOfDay> override_;
    std::mt19937 rng_{12345};
};

}  // namespace engine
