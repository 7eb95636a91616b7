/*
 * Gives the process one shared source of local time, which an override can replace, and of random
 * numbers.
 */
#include "engine/Platform.h"

#include <ctime>
#include <utility>

namespace engine {

Platform& Platform::instance() {
    static Platform* p = new Platform;
    return *p;
}

TimeOfDay Platform::localTime() const {
    if (override_) return *override_;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    TimeOfDay t;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A leap second can report 60; callers get 0 to 59.
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return t;
}

int Platform::randomInt(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    std::uniform_int_distribution<int> d(lo, hi);
    return d(rng_);
}

double Platform::random01() {
    std::uniform_real_distribution<double> d(0.0, 1.0);
    double v = d(rng_);
    // Rounding may produce 1.0 itself, which must stay outside the range.
    return v >= 1.0 ? 0.0 : v;
}

}  // namespace engine
