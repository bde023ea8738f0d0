#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time: 100 ns ticks since 0001-01-01 00:00 (proleptic Gregorian) plus a kind.
// Local means the process time zone (the TZ the C library sees), with its daylight saving.
// Comparison looks at the ticks only, whatever the kind, so a Local and a Utc time with the same
// wall-clock fields compare equal.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The minimum: 0001-01-01 00:00:00, Unspecified.
    constexpr DateTime() = default;
    // Ticks outside 0..MaxTicks are clamped into it.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Fields out of range (month 13, 30 February, hour 24...) throw std::out_of_range: that is a
    // fault in the calling code. Text goes through the TryParse functions, which never throw.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    // Read the process-wide WallClock (the system clock unless a test or the engine moved it).
    static DateTime UtcNow();
    static DateTime Now();    // Local
    static DateTime Today();  // Local midnight of today

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1..366
    // ISO-8601 week number, 1..53 (weeks start on Monday; week 1 holds the year's first Thursday).
    int IsoWeekOfYear() const;

    // Results beyond the representable range saturate at MinValue/MaxValue. Fractions below a tick
    // are truncated toward zero.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    // Utc stays; Local and Unspecified are read as local wall-clock time. In a local hour that
    // happens twice, the standard-time reading wins unless this value came from ToLocalTime on the
    // daylight-saving side; a local time skipped by a spring-forward is read with the standard offset.
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified are read as universal time.
    DateTime ToLocalTime() const;
    // Offset of this time from UTC in the process zone: zero for Utc, the local offset otherwise.
    TimeSpan GetUtcOffset() const;

    // Whole seconds since 1970-01-01 UTC (floored); Local and Unspecified are converted first.
    int64_t ToUnixTimeSeconds() const;
    static DateTime FromUnixTimeSeconds(int64_t seconds);  // Utc

    // "yyyy-MM-ddTHH:mm:ss[.fffffff]" with trailing fraction zeros dropped, then "+hh:mm"/"-hh:mm"
    // for Local, "Z" for Utc, nothing for Unspecified.
    std::string ToIsoString() const;
    // "yyyy-MM-dd".
    std::string ToDateString() const;

    // Reads ToIsoString's form: an offset gives the Local time of that instant, "Z" gives Utc, no
    // suffix gives Unspecified. Returns false (out untouched) on anything else.
    static bool TryParseIso(std::string_view text, DateTime& out);
    // Exactly "yyyy-MM-dd": midnight, Unspecified.
    static bool TryParseExactDate(std::string_view text, DateTime& out);
    // ISO first, then "yyyy-MM-dd[ HH:mm[:ss[.f]]]", "M/d/yyyy[ H:mm[:ss][ AM|PM]]" (month first) and
    // "d.M.yyyy[ H:mm[:ss]]" (day first); surrounding spaces are ignored. Forms without an offset are
    // Unspecified.
    static bool TryParse(std::string_view text, DateTime& out);

    TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    DateTime(int64_t ticks, DateTimeKind kind, bool ambiguousDst);
    int64_t LocalOffsetSeconds() const;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    // Set by ToLocalTime on a local time that occurs twice when it is the daylight-saving one, so
    // converting back gives the same instant.
    bool _ambiguousDst = false;
};

}  // namespace engine
