/*
 * Holds a duration as one signed 64-bit tick count and works out fields, totals and comparisons
 * from it on demand. The unit constants build on each other from the millisecond up, and the
 * accessors divide by them. Arithmetic acts directly on the ticks, so its results must fit in 64
 * bits; only the From functions that take a double saturate.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// A signed duration in 100 ns ticks. Field accessors truncate toward zero, so a negative span has
// negative fields.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : _ticks(ticks) {}
    // Three ints start at hours, four or five at days: (1, 2, 3) is 1 h 2 min 3 s, but (1, 2, 3,
    // 4) is 1 day 2 h 3 min 4 s.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    // Fractions below a tick are truncated toward zero; NaN gives zero and values beyond the range
    // of a span saturate.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return _ticks; }
    int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The division drops smaller units and the remainder drops larger ones: 90,061.5 s reads as 1
    // day, 1 h, 1 min, 1 s and 500 ms.
    int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    // Totals express the whole span in one unit: for 90 minutes TotalHours() is 1.5 while Hours()
    // is 1. Beyond 2^53 ticks, about 28 years, the double no longer holds every tick.
    double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }

    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
    TimeSpan& operator+=(TimeSpan other) {
        _ticks += other._ticks;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan other) {
        _ticks -= other._ticks;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t _ticks = 0;
};

}  // namespace engine
