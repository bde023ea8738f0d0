/*
 * Builds spans from whole fields or from a fractional count of one unit. The constructors sum
 * 64-bit products, while the From functions share FromUnits, which truncates and checks the range
 * in double.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// At 10,000 ticks per millisecond, 1.5 ms gives 15,000 ticks, and 0.00019 ms gives 1.9, cut to 1.
TimeSpan FromUnits(double value, int64_t ticksPerUnit) {
    if (std::isnan(value)) return TimeSpan();
    const double ticks = std::trunc(value * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable; anything at or beyond it saturates.
    constexpr double limit = 9223372036854775808.0;
    // Both checks must precede the cast, since casting an out-of-range double to int64_t is
    // undefined.
    if (ticks >= limit) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (ticks <= -limit) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace

// Fields may exceed their usual range: (0, 90, 0) equals (1, 30, 0).
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
             milliseconds * TicksPerMillisecond) {}

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

}  // namespace engine
