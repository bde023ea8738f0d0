/*
 * Checks turning dates into text and reading them back through three readers of differing
 * strictness: ISO date and time, exact date, and a lenient one for common written forms. Most
 * tests run a table of texts through one reader and compare ticks and kind separately, because
 * date equality ignores the kind. A reader reports failure through its return value, and the ISO
 * and lenient refusal tests also require the caller's value to stay untouched. Text with an offset
 * is converted to the process time zone, so the tests that read such text successfully fix that
 * zone first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

namespace {

// Builds the date down to the second, then adds the fraction as ticks, since the constructor goes
// no finer than milliseconds in these tests. A tick is the seventh decimal: 1'234'500 extra ticks
// are 0.12345 seconds. AddTicks keeps the kind.
DateTime At(int y, int mo, int d, int h, int mi, int s, int64_t extraTicks, DateTimeKind kind) {
    return DateTime(y, mo, d, h, mi, s, kind).AddTicks(extraTicks);
}

TEST(DateTimeText, IsoTextOfUniversalAndUnspecifiedTimes) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The fraction drops its trailing zeros and vanishes with its point when it is zero: 5'000'000
    // ticks print as .5, while a single tick needs the full .0000001. Years are padded to four
    // digits. Utc adds a Z, Unspecified adds nothing.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
        {At(2024, 5, 6, 7, 8, 9, 1'234'500, DateTimeKind::Utc), "2024-05-06T07:08:09.12345Z"},
        {At(2024, 5, 6, 7, 8, 9, 1, DateTimeKind::Utc), "2024-05-06T07:08:09.0000001Z"},
        {At(2024, 5, 6, 7, 8, 9, 5'000'000, DateTimeKind::Unspecified), "2024-05-06T07:08:09.5"},
        {At(2024, 12, 31, 23, 59, 59, 9'990'000, DateTimeKind::Utc), "2024-12-31T23:59:59.999Z"},
        {At(999, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc), "0999-01-02T03:04:05Z"},
        {At(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified), "2024-01-01T00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        // Reading the text back must restore both ticks and kind, and printing the result again
        // must give the same text, so no precision is lost on the way.
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParseIso(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed.Ticks(), c.value.Ticks()) << c.text;
        EXPECT_EQ(parsed.Kind(), c.value.Kind()) << c.text;
        EXPECT_EQ(parsed.ToIsoString(), c.text);
    }
}

// Offsets are read into the process zone; this one runs in UTC and puts the zone back after.
class DateTimeTextInUtc : public ::testing::Test {
protected:
    // "UTC0" is a POSIX zone string with offset zero. If setting it fails, the fatal assertion
    // makes GoogleTest skip the test body but still call TearDown, so the system zone is restored
    // either way.
    void SetUp() override { ASSERT_TRUE(WallClock::SetTimeZone("UTC0")); }
    void TearDown() override { WallClock::UseSystemTimeZone(); }
};

TEST_F(DateTimeTextInUtc, IsoReadsShortFractionsAndOffsets) {
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseIso("2024-05-06T07:08:09.1Z", parsed));
    // Missing digits count as zeros on the right: .1 is 1'000'000 ticks, not 1.
    EXPECT_EQ(parsed, At(2024, 5, 6, 7, 8, 9, 1'000'000, DateTimeKind::Utc));
    ASSERT_TRUE(DateTime::TryParseIso("2024-05-06T07:08:09.1234567Z", parsed));
    EXPECT_EQ(parsed, At(2024, 5, 6, 7, 8, 9, 1'234'567, DateTimeKind::Utc));

    ASSERT_TRUE(DateTime::TryParseIso("2024-05-06T07:08:09.25+00:00", parsed));
    // An explicit offset gives a Local time even when it is +00:00; Utc comes from the Z. The text
    // printed below therefore ends in the zone's offset and not in Z.
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed, At(2024, 5, 6, 7, 8, 9, 2'500'000, DateTimeKind::Local));
    EXPECT_EQ(parsed.ToIsoString(), "2024-05-06T07:08:09.25+00:00");
    ASSERT_TRUE(DateTime::TryParseIso("2024-01-01T00:30:00+01:00", parsed));
    // Half past midnight at one hour ahead of UTC is 23:30 the day before, so the conversion
    // crosses the year end here.
    EXPECT_EQ(parsed, DateTime(2023, 12, 31, 23, 30, 0));
}

TEST(DateTimeText, BadIsoTextIsRefusedAndLeavesTheValue) {
    // The strict form wants fixed digit counts, the T, seconds, at most seven decimals, and an
    // offset with both hours and minutes; nothing may follow. Second 60 and hour 24 are refused.
    // The last two rows are well-formed but fall outside the range once the offset is applied, and
    // they fail where AddTicks would clamp.
    const char* bad[] = {
        "",
        "abc",
        "2024-05-06",
        "2024-05-06 07:08:09",
        "2024-5-06T07:08:09",
        "2024-13-01T00:00:00",
        "2024-02-30T00:00:00",
        "2023-02-29T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T23:60:00",
        "2024-01-01T23:59:60",
        "0000-12-31T00:00:00",
        "2024-01-01T00:00:00.",
        "2024-01-01T00:00:00.12345678",
        "2024-01-01T00:00:00+15:00",
        "2024-01-01T00:00:00+01",
        "2024-01-01T00:00:00+01:60",
        "2024-01-01T00:00:00Zjunk",
        "2024-01-01T00:00:00 ",
        "12024-01-01T00:00:00",
        "0001-01-01T00:30:00+01:00",  // before the minimum once made universal
        "9999-12-31T23:59:59-01:00",  // after the maximum
    };
    // Neither the ticks nor the kind match a default DateTime, so a reader that reset its output
    // before failing would be noticed.
    const DateTime sentinel(2000, 1, 1, DateTimeKind::Utc);
    for (const char* text : bad) {
        DateTime value = sentinel;
        EXPECT_FALSE(DateTime::TryParseIso(text, value)) << text;
        EXPECT_EQ(value.Ticks(), sentinel.Ticks()) << text;
        EXPECT_EQ(value.Kind(), DateTimeKind::Utc) << text;
    }
}

TEST(DateTimeText, ExactDateForm) {
    EXPECT_EQ(DateTime(2024, 2, 29, 23, 59, 59).ToDateString(), "2024-02-29");
    EXPECT_EQ(DateTime::MinValue().ToDateString(), "0001-01-01");
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseExactDate("2024-02-29", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 2, 29));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
    // Each text is one step away from the exact form: a day that does not exist, a missing leading
    // zero, a space on either side, a time part, a short year, another separator, or nothing at
    // all.
    for (const char* text : {"2023-02-29", "2024-2-29", "2024-02-29 ", " 2024-02-29", "2024-02-29T00:00:00",
                             "24-02-29", "2024/02/29", ""}) {
        EXPECT_FALSE(DateTime::TryParseExactDate(text, parsed)) << text;
    }
}

TEST(DateTimeText, LenientReadingTakesCommonForms) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // The separator decides the field order. Slashes put the month first and dots the day first,
    // so "01/05/2024" and "05.01.2024" are both 5 January. With AM and PM, 12 AM is hour 0, 12:30
    // pm stays 12:30, and 3 PM is 15. Outer spaces are ignored, seconds may be left out, and a Z
    // still sets Utc.
    const Case cases[] = {
        {"2024-01-05T10:20:30.5", At(2024, 1, 5, 10, 20, 30, 5'000'000, DateTimeKind::Unspecified),
         DateTimeKind::Unspecified},
        {"  2024-01-05T10:20:30Z  ", DateTime(2024, 1, 5, 10, 20, 30), DateTimeKind::Utc},
        {"2024-01-05 10:20:30", DateTime(2024, 1, 5, 10, 20, 30), DateTimeKind::Unspecified},
        {"2024-01-05 10:20:30.125", At(2024, 1, 5, 10, 20, 30, 1'250'000, DateTimeKind::Unspecified),
         DateTimeKind::Unspecified},
        {"2024-1-5 7:05", DateTime(2024, 1, 5, 7, 5, 0), DateTimeKind::Unspecified},
        {"2024-01-05", DateTime(2024, 1, 5), DateTimeKind::Unspecified},
        {"01/05/2024 10:20:30", DateTime(2024, 1, 5, 10, 20, 30), DateTimeKind::Unspecified},
        {"1/5/2024 3:04:05 PM", DateTime(2024, 1, 5, 15, 4, 5), DateTimeKind::Unspecified},
        {"12/31/2024 12:00:00 AM", DateTime(2024, 12, 31), DateTimeKind::Unspecified},
        {"12/31/2024 12:30 pm", DateTime(2024, 12, 31, 12, 30, 0), DateTimeKind::Unspecified},
        {"2/29/2024", DateTime(2024, 2, 29), DateTimeKind::Unspecified},
        {"05.01.2024 10:20", DateTime(2024, 1, 5, 10, 20, 0), DateTimeKind::Unspecified},
        {"31.12.2024 23:59:59", DateTime(2024, 12, 31, 23, 59, 59), DateTimeKind::Unspecified},
        {"2024-01-05 10:20:30Z", DateTime(2024, 1, 5, 10, 20, 30), DateTimeKind::Utc},
    };
    for (const Case& c : cases) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed, c.expected) << c.text << " read as " << parsed.ToIsoString();
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    }
}

TEST(DateTimeText, LenientReadingRefusesNonsense) {
    // Lenient still has limits. "13/01/2024" is not retried with the day first, years need four
    // digits and minutes two, and an AM or PM hour must lie between 1 and 12, so both 13:00 PM and
    // 0:00 AM fail. Words left over after a complete time are refused as well.
    const char* bad[] = {
        "",
        "   ",
        "yesterday",
        "13/01/2024",
        "1/5/24",
        "2/30/2024",
        "2024-01-05 25:00",
        "2024-01-05 10:2",
        "2024-01-05 10:20:30 XM",
        "1/5/2024 13:00 PM",
        "1/5/2024 0:00 AM",
        "2024-01-05 10:20:30 extra",
        "2024-01-05T",
        "32.01.2024",
        "20240105",
    };
    for (const char* text : bad) {
        DateTime value(1999, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, value)) << text;
        EXPECT_EQ(value, DateTime(1999, 1, 1)) << text;
    }
}

}  // namespace
