/*
 * Checks date and duration arithmetic held as a count of ticks, 10,000,000 to the second and
 * starting at 0 on 1 January of year 1. Dates are built from fields or from raw ticks and read
 * back the other way, so the two directions check each other. Equality of two dates ignores their
 * kind, which is why tests that care about the kind compare Kind() separately. Out-of-range input
 * follows two rules: bad calendar fields throw, while additions and unit conversions that run too
 * far stop at the nearest end of the range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

TEST(DateTime, MinimumIsYearOneUnspecified) {
    const DateTime min = DateTime::MinValue();
    EXPECT_EQ(min.Ticks(), 0);
    EXPECT_EQ(min.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(min.Year(), 1);
    EXPECT_EQ(min.Month(), 1);
    EXPECT_EQ(min.Day(), 1);
    // Day 0 anchors the weekday count: 1 January of year 1 is a Monday in the Gregorian calendar
    // extended backwards.
    EXPECT_EQ(min.DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(), min);
}

TEST(DateTime, FieldsAndTicksAgree) {
    const DateTime t(2024, 2, 29, 13, 45, 30, 123);
    // Worked out by hand: 738,944 whole days lie before 29 February 2024, at 864,000,000,000 ticks
    // each, and 13:45:30.123 is 49,530.123 seconds, or 495,301,230,000 ticks more.
    EXPECT_EQ(t.Ticks(), 638448111301230000);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 123);
    // The last representable tick is one short of midnight after 9999-12-31, so adding a full day
    // less one tick must land exactly on MaxTicks.
    EXPECT_EQ(DateTime(9999, 12, 31).AddTicks(TimeSpan::TicksPerDay - 1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

// Walks every day of the calendar and checks the day-number conversion against plain counting.
TEST(DateTime, EveryDayFromYearOneToYear9999MapsBackToItsFields) {
    int year = 1;
    int month = 1;
    int day = 1;
    int64_t ticks = 0;
    // The weekday is carried as a plain integer from here on, which relies on the enum values
    // running 0 to 6 in calendar order so that the modulo 7 step below wraps correctly.
    int dayOfWeek = static_cast<int>(DayOfWeek::Monday);
    int dayOfYear = 1;
    while (year <= 9999) {
        const DateTime t(ticks);
        // ASSERT stops at the first wrong day. The walk covers 3,652,059 days, and one error in
        // the conversion could otherwise be reported for each day that follows it.
        ASSERT_EQ(t.Year(), year) << ticks;
        ASSERT_EQ(t.Month(), month) << year << "-" << month << "-" << day;
        ASSERT_EQ(t.Day(), day) << year << "-" << month << "-" << day;
        ASSERT_EQ(static_cast<int>(t.DayOfWeek()), dayOfWeek) << year << "-" << month << "-" << day;
        ASSERT_EQ(t.DayOfYear(), dayOfYear) << year << "-" << month << "-" << day;
        // The constructor from fields is compared on two days of each month, the 1st and the 28th,
        // which exist in any month. The other days are checked from ticks to fields alone.
        if (day == 1 || day == 28) {
            ASSERT_EQ(DateTime(year, month, day).Ticks(), ticks);
        }
        // After the last day this goes one tick past MaxTicks, but the year becomes 10000 in the
        // same pass, so the loop ends before a DateTime is built from it.
        ticks += TimeSpan::TicksPerDay;
        dayOfWeek = (dayOfWeek + 1) % 7;
        ++dayOfYear;
        // Month lengths come from DaysInMonth, leap years included, so the walk also ties that
        // method to the tick conversion. It has to be asked before month and year move on.
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
                dayOfYear = 1;
            }
        }
    }
}

TEST(DateTime, IsoWeekAcrossYearEnds) {
    struct Case {
        int year, month, day, week;
    };
    // An ISO week belongs to the year that holds its Thursday. 2021-01-03 is a Sunday whose
    // Thursday is 2020-12-31, hence week 53, and the next day opens week 1. 2024-12-30 is a Monday
    // whose Thursday is 2025-01-02, hence week 1 although the date is still in December. The last
    // two rows are the two ends of the supported range.
    const Case cases[] = {
        {2021, 1, 3, 53},   {2021, 1, 4, 1},  {2020, 12, 31, 53}, {2024, 12, 30, 1},
        {2018, 12, 31, 1},  {2016, 1, 3, 53}, {2026, 6, 15, 25},  {2027, 1, 1, 53},
        {2015, 12, 31, 53}, {1, 1, 1, 1},     {9999, 12, 31, 52},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTime(c.year, c.month, c.day).IsoWeekOfYear(), c.week)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(DateTime, InvalidFieldsThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    // Hour 24 is refused, not read as midnight of the next day; likewise 1000 milliseconds below
    // do not carry into the seconds.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    // Century years are leap years when divisible by 400: 2000 has a 29 February, 1900 does not.
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
}

TEST(DateTime, AddingKeepsKindAndTickPrecision) {
    const DateTime start(2024, 1, 31, 12, 0, 0, DateTimeKind::Utc);
    struct Case {
        DateTime result;
        int64_t expectedTicks;
    };
    // Fractions are cut toward zero, not floored: plus and minus 0.00000005 seconds are both half
    // a tick and both leave the value unchanged, where flooring would move the negative one back a
    // tick. The round trip of 2,000,000 days passes through a date near the year 7500, still in
    // range, so clamping plays no part in it.
    const Case cases[] = {
        {start.AddDays(1.5), start.Ticks() + 36 * TimeSpan::TicksPerHour},
        {start.AddHours(-25), start.Ticks() - 25 * TimeSpan::TicksPerHour},
        {start.AddMinutes(90), start.Ticks() + 90 * TimeSpan::TicksPerMinute},
        {start.AddSeconds(0.0000001), start.Ticks() + 1},
        {start.AddSeconds(0.00000005), start.Ticks()},  // below a tick: truncated
        {start.AddSeconds(-0.00000005), start.Ticks()},
        {start.AddMilliseconds(1.5), start.Ticks() + 15000},
        {start.AddTicks(-7), start.Ticks() - 7},
        {start + TimeSpan(1, 0, 0), start.Ticks() + TimeSpan::TicksPerHour},
        {start - TimeSpan(0, 0, 1), start.Ticks() - TimeSpan::TicksPerSecond},
        // A whole number of days far away keeps every tick.
        {start.AddDays(2'000'000.0).AddDays(-2'000'000.0), start.Ticks()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.Ticks(), c.expectedTicks);
        // Checked for each row because the Ticks comparison above says nothing about the kind.
        EXPECT_EQ(c.result.Kind(), DateTimeKind::Utc);
    }
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1).Day(), 29);
    // One second carries through minute, hour, day, month and year at once.
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1));
}

TEST(DateTime, AddingPastTheEndsSaturates) {
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1).Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1).Ticks(), DateTime::MaxTicks);
    // 1e300 days is far beyond int64_t, and converting such a double to an integer is undefined in
    // C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1e300).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(-1e300).Ticks(), 0);
    // NaN compares false against any bound, so it is a case of its own next to the clamping: the
    // date stays as it was.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(std::numeric_limits<double>::quiet_NaN()),
              DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Local).AddDays(-1e9).Kind(), DateTimeKind::Local);
}

TEST(DateTime, DatePartKeepsKind) {
    const DateTime t(2024, 7, 14, 23, 59, 59, 999, DateTimeKind::Local);
    // This comparison would pass with any kind, so the kind gets its own check on the next line.
    EXPECT_EQ(t.Date(), DateTime(2024, 7, 14));
    EXPECT_EQ(t.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 23, 59, 59, 999));
    EXPECT_EQ(DateTime(2024, 7, 14, DateTimeKind::Utc).Date().Kind(), DateTimeKind::Utc);
}

// No zone conversion takes place when kinds differ: the same clock reading in Utc, Local and
// Unspecified compares equal, and subtraction works on the raw ticks too.
TEST(DateTime, ComparisonLooksAtTicksOnly) {
    const DateTime utc(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    const DateTime local(2024, 5, 1, 10, 0, 0, DateTimeKind::Local);
    const DateTime unspecified(2024, 5, 1, 10, 0, 0);
    EXPECT_EQ(utc, local);
    EXPECT_EQ(local, unspecified);
    EXPECT_LT(utc, local.AddTicks(1));
    EXPECT_GT(DateTime(2024, 5, 2), utc);
    // With four arguments TimeSpan starts at days, with three at hours, so TimeSpan(1, 0, 0, 0) is
    // a day and TimeSpan(1, 0, 0) an hour.
    EXPECT_EQ(DateTime(2024, 5, 2, 10, 0, 0) - utc, TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(utc - DateTime(2024, 5, 2, 10, 0, 0), TimeSpan(-1, 0, 0, 0));
}

TEST(DateTime, UnixSecondsBothWays) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1704067200), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc).ToUnixTimeSeconds(), 1704067200);
    // Beyond 2038: 64-bit all the way.
    EXPECT_EQ(DateTime(2100, 1, 1, DateTimeKind::Utc).ToUnixTimeSeconds(), 4102444800);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(4102444800), DateTime(2100, 1, 1));
    // Floored: half a second before the epoch is second -1.
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(-500).ToUnixTimeSeconds(), -1);
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(999).ToUnixTimeSeconds(), 0);
    // Year 1 begins 719,162 days before 1970, and 719,162 times 86,400 is 62,135,596,800. This is
    // the earliest second that fits; the one before it clamps to the same value.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62135596800), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62135596801), DateTime::MinValue());
    // Multiplying this many seconds by the ticks per second would overflow int64_t, so clamping
    // must happen before the scaling.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(INT64_MAX).Ticks(), DateTime::MaxTicks);
}

TEST(TimeSpan, FieldsTruncateTowardZeroAndTotalsAreFractional) {
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // The fields split the span into parts while the totals express the whole in one unit: 1 day
    // and 2 hours make 26 hours, and 3 minutes and 4.005 seconds add their fractions.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.005 / 3600.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.005);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 36, 0, 0).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 90, 0).TotalMinutes(), 90.0);

    // Each field of a negative span carries the sign, so minus 1:30:15 reads as -1, -30, -15, and
    // not as -2 hours with positive minutes.
    const TimeSpan negative = -TimeSpan(0, 1, 30, 15);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Seconds(), -15);
    EXPECT_EQ(negative.Duration(), TimeSpan(0, 1, 30, 15));
    EXPECT_EQ(TimeSpan(25, 0, 0).Days(), 1);
    EXPECT_EQ(TimeSpan(25, 0, 0).Hours(), 1);
}

TEST(TimeSpan, FromUnitsTruncatesToTicks) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    EXPECT_EQ(TimeSpan::FromMinutes(-0.5), -TimeSpan(0, 0, 30));
    EXPECT_EQ(TimeSpan::FromHours(2), TimeSpan(2, 0, 0));
    EXPECT_EQ(TimeSpan::FromDays(1), TimeSpan(24, 0, 0));
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).Ticks(), 5000);
    // NaN becomes an empty span, which fits with adding NaN seconds to a date leaving it
    // unchanged.
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::Zero());
    // A span clamps to the ends of int64_t, a much wider range than the 0 to MaxTicks of a date.
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), INT64_MIN);
}

}  // namespace
