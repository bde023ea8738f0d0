/*
 * Checks conversion between UTC and local wall-clock time, daylight-saving changes included, and
 * the replaceable clock that the current date and time are read from. Both the zone and the clock
 * are shared by the whole process, so fixtures set a zone in SetUp and undo both in TearDown,
 * while tests without a fixture put back by hand what they changed. Typical cases take a UTC
 * instant, convert it to local time, then compare the fields, the offset and the trip back.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

namespace {

// Puts the process in a zone for one test and restores the zone and the system clock afterwards.
class ZoneTest : public ::testing::Test {
protected:
    // A machine without the zone files skips the test instead of failing it. As this is called
    // from SetUp, a skip also keeps the test body from running, while TearDown still runs.
    void UseZone(const char* zone) {
        if (!WallClock::SetTimeZone(zone))
            GTEST_SKIP() << "no time zone data for " << zone << " on this machine";
    }
    void TearDown() override {
        WallClock::UseSystemTimeZone();
        WallClock::UseSystem();
    }
};

class NewYork : public ZoneTest {
protected:
    void SetUp() override { UseZone("America/New_York"); }
};

class Berlin : public ZoneTest {
protected:
    void SetUp() override { UseZone("Europe/Berlin"); }
};

// A fixed +07:00 zone given as a POSIX rule, so it needs no zone files.
class PlusSeven : public ZoneTest {
protected:
    // POSIX rules count the offset westward, as what must be added to local time to reach UTC. The
    // -7 therefore means seven hours ahead, and the text in angle brackets is just the zone's
    // display name.
    void SetUp() override { UseZone("<+07>-7"); }
};

DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h, int mi, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

TEST_F(NewYork, SpringForwardSkipsAnHour) {
    // 2024-03-10 02:00 EST becomes 03:00 EDT, at 07:00 UTC.
    const DateTime before = Utc(2024, 3, 10, 6, 59, 59).ToLocalTime();
    const DateTime after = Utc(2024, 3, 10, 7, 0, 0).ToLocalTime();
    EXPECT_EQ(before, Local(2024, 3, 10, 1, 59, 59));
    EXPECT_EQ(after, Local(2024, 3, 10, 3, 0, 0));
    EXPECT_EQ(before.Kind(), DateTimeKind::Local);
    EXPECT_EQ(before.GetUtcOffset(), TimeSpan(-5, 0, 0));
    EXPECT_EQ(after.GetUtcOffset(), TimeSpan(-4, 0, 0));
    EXPECT_EQ(after - before, TimeSpan(1, 0, 1));  // wall-clock difference, not elapsed time

    // 02:30 never happened: read with the standard offset, it is 07:30 UTC, i.e. 03:30 EDT.
    const DateTime skipped = Local(2024, 3, 10, 2, 30);
    EXPECT_EQ(skipped.ToUniversalTime(), Utc(2024, 3, 10, 7, 30));
    // The round trip does not give back 02:30, because no instant has that local reading; it comes
    // out an hour later.
    EXPECT_EQ(skipped.ToUniversalTime().ToLocalTime(), Local(2024, 3, 10, 3, 30));
}

TEST_F(NewYork, FallBackHourHappensTwiceAndRoundTrips) {
    // 2024-11-03 02:00 EDT becomes 01:00 EST, at 06:00 UTC.
    const DateTime firstPass = Utc(2024, 11, 3, 5, 30).ToLocalTime();
    const DateTime secondPass = Utc(2024, 11, 3, 6, 30).ToLocalTime();
    EXPECT_EQ(firstPass, Local(2024, 11, 3, 1, 30));
    EXPECT_EQ(secondPass, Local(2024, 11, 3, 1, 30));
    // The two readings have equal fields and compare equal, yet report different offsets. A value
    // made by ToLocalTime must therefore remember which pass of the repeated hour it came from, or
    // the second trip back to UTC would be an hour off.
    EXPECT_EQ(firstPass.GetUtcOffset(), TimeSpan(-4, 0, 0));
    EXPECT_EQ(secondPass.GetUtcOffset(), TimeSpan(-5, 0, 0));
    EXPECT_EQ(firstPass.ToUniversalTime(), Utc(2024, 11, 3, 5, 30));
    EXPECT_EQ(secondPass.ToUniversalTime(), Utc(2024, 11, 3, 6, 30));
    EXPECT_EQ(firstPass.ToIsoString(), "2024-11-03T01:30:00-04:00");
    EXPECT_EQ(secondPass.ToIsoString(), "2024-11-03T01:30:00-05:00");

    // Both texts read back as the instant they were written for.
    DateTime parsed;
    ASSERT_TRUE(DateTime::TryParseIso("2024-11-03T01:30:00-04:00", parsed));
    EXPECT_EQ(parsed.ToUniversalTime(), Utc(2024, 11, 3, 5, 30));
    // The parsed value keeps the pass as well, so writing it again gives -04:00 and not the
    // standard offset.
    EXPECT_EQ(parsed.ToIsoString(), "2024-11-03T01:30:00-04:00");
    ASSERT_TRUE(DateTime::TryParseIso("2024-11-03T01:30:00-05:00", parsed));
    EXPECT_EQ(parsed.ToUniversalTime(), Utc(2024, 11, 3, 6, 30));

    // A local reading made from fields alone takes standard time.
    EXPECT_EQ(Local(2024, 11, 3, 1, 30).ToUniversalTime(), Utc(2024, 11, 3, 6, 30));
}

TEST_F(NewYork, TodayFollowsLocalMidnightNotUtc) {
    WallClock::SetFixed(Utc(2024, 1, 2, 3, 0));  // 22:00 on the 1st in New York
    // UTC is already on the 2nd here, so taking the date from UTC would give the wrong day.
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime::UtcNow().Date(), DateTime(2024, 1, 2));
    WallClock::Advance(TimeSpan(2, 0, 0));  // local midnight
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 2));
    EXPECT_EQ(DateTime::Now(), Local(2024, 1, 2, 0, 0));
}

TEST_F(Berlin, OffsetsAcrossBothTransitions) {
    struct Case {
        DateTime utc;
        DateTime local;
        int offsetHours;
    };
    // Two pairs of rows lie one second apart around a change. At 01:00 UTC on 31 March the clock
    // jumps from 01:59:59 to 03:00, and at 01:00 UTC on 27 October it falls from 02:59:59 back to
    // 02:00. The July row also crosses midnight, so the date must move with the hour.
    const Case cases[] = {
        {Utc(2024, 1, 15, 12, 0), Local(2024, 1, 15, 13, 0), 1},
        {Utc(2024, 3, 31, 0, 59, 59), Local(2024, 3, 31, 1, 59, 59), 1},
        {Utc(2024, 3, 31, 1, 0), Local(2024, 3, 31, 3, 0), 2},
        {Utc(2024, 7, 1, 22, 30), Local(2024, 7, 2, 0, 30), 2},
        {Utc(2024, 10, 27, 0, 59, 59), Local(2024, 10, 27, 2, 59, 59), 2},
        {Utc(2024, 10, 27, 1, 0), Local(2024, 10, 27, 2, 0), 1},
    };
    for (const Case& c : cases) {
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local, c.local) << c.utc.ToIsoString();
        EXPECT_EQ(local.GetUtcOffset(), TimeSpan(c.offsetHours, 0, 0)) << c.utc.ToIsoString();
        // Both October rows fall in the repeated hour and still return to their own instant, since
        // the local value was converted from UTC and not built from fields.
        EXPECT_EQ(local.ToUniversalTime(), c.utc) << c.utc.ToIsoString();
        EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    }
    EXPECT_EQ(Local(2024, 7, 1, 12, 0).ToIsoString(), "2024-07-01T12:00:00+02:00");
    EXPECT_EQ(Local(2024, 12, 1, 12, 0).ToIsoString(), "2024-12-01T12:00:00+01:00");
}

TEST_F(Berlin, UnixSecondsOfLocalTimeAreUniversal) {
    // 01:00 in Berlin in winter is midnight UTC, and the count is taken from that instant, not
    // from the local fields.
    EXPECT_EQ(Local(2024, 1, 1, 1, 0).ToUnixTimeSeconds(), 1704067200);
    // Unspecified is read as local when converting to UTC, as universal when converting to local.
    EXPECT_EQ(DateTime(2024, 1, 1, 1, 0, 0).ToUniversalTime(), Utc(2024, 1, 1, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0).ToLocalTime(), Local(2024, 1, 1, 1, 0));
    // A UTC value has a zero offset whatever zone the process is in.
    EXPECT_EQ(Utc(2024, 1, 1, 0, 0).GetUtcOffset(), TimeSpan());
}

TEST_F(PlusSeven, MidnightEdgeByOneTick) {
    // 17:00 UTC is midnight at +07:00, so one tick earlier is the last tick of 1 January local
    // time. The expected value is built the same way: 23:59:59 plus one tick less than a second.
    WallClock::SetFixed(DateTime(2024, 1, 1, 17, 0, 0, DateTimeKind::Utc).AddTicks(-1));
    EXPECT_EQ(DateTime::Now(), Local(2024, 1, 1, 23, 59, 59).AddTicks(TimeSpan::TicksPerSecond - 1));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 1));
    // Equality ignores the kind, as the line above shows by matching a value built without one, so
    // kinds need checks of their own.
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // With a single argument TimeSpan counts ticks, so this is the smallest possible step, and it
    // moves the date.
    WallClock::Advance(TimeSpan(1));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 1, 2));
    EXPECT_EQ(DateTime::Now().TimeOfDay(), TimeSpan());
}

TEST_F(PlusSeven, ClockSetBackMovesTodayBack) {
    WallClock::SetFixed(Utc(2024, 3, 10, 5, 0));
    const DateTime before = DateTime::Now();
    // Four arguments start with days. Advance takes negative spans, and noon on the 10th becomes
    // noon on the 7th.
    WallClock::Advance(-TimeSpan(3, 0, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 3, 7));
    EXPECT_EQ(DateTime::Now() - before, -TimeSpan(3, 0, 0, 0));
    EXPECT_LT(DateTime::Now(), before);
}

TEST_F(PlusSeven, LocalTextCarriesTheZoneOffset) {
    EXPECT_EQ(Local(2024, 5, 6, 7, 8, 9).ToIsoString(), "2024-05-06T07:08:09+07:00");
    DateTime parsed;
    // The offset in the text fixes the instant, and the result is then expressed in the process
    // zone. 07:08:09+02:00 is 05:08:09 UTC, which is 12:08:09 at +07:00; the original +02:00 is
    // not kept.
    ASSERT_TRUE(DateTime::TryParseIso("2024-05-06T07:08:09+02:00", parsed));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    EXPECT_EQ(parsed, Local(2024, 5, 6, 12, 8, 9));
    EXPECT_EQ(parsed.ToIsoString(), "2024-05-06T12:08:09+07:00");
    // Offsets may include minutes: 01:00 at -05:30 is 06:30 UTC, so 13:30 local.
    ASSERT_TRUE(DateTime::TryParseIso("2024-05-06T01:00:00-05:30", parsed));
    EXPECT_EQ(parsed, Local(2024, 5, 6, 13, 30));
}

TEST(WallClock, FixedClockMovesOnlyWhenAdvanced) {
    WallClock::SetFixed(DateTime(2030, 6, 1, 8, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2030, 6, 1, 8, 0, 0));
    EXPECT_EQ(DateTime::UtcNow(), WallClock::UtcNow());
    WallClock::Advance(TimeSpan::FromSeconds(90));
    // Advances add up and may be negative: 90 - 30 leaves the clock 60 seconds on.
    WallClock::Advance(TimeSpan::FromSeconds(-30));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 6, 1, 8, 1, 0));
    WallClock::UseSystem();
}

TEST(WallClock, SimulatedClockFollowsItsSecondsSource) {
    double seconds = 0.0;
    // The clock reads `seconds` through a reference each time it is asked, so the test returns to
    // the system clock before the variable goes out of scope.
    WallClock::SetSimulated(DateTime(2030, 1, 1, 0, 0, 0, DateTimeKind::Utc), [&seconds] { return seconds; });
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 1, 1));
    seconds = 3600.5;  // e.g. an hour in the background
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 1, 1, 1, 0, 0, 500));
    // The advance is added on top of the source and does not replace it: 01:00:00.5 less 30
    // minutes is 00:30:00.5.
    WallClock::Advance(TimeSpan(0, -30, 0));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2030, 1, 1, 0, 30, 0, 500));
    WallClock::UseSystem();
}

TEST(WallClock, SystemClockIsTheMachineClockPlusAnyAdvance) {
    WallClock::UseSystem();
    // Cuts the time down to whole seconds, which can put it almost a second behind. The two-second
    // limit below covers that plus the time between the two readings.
    const auto machine = [] {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return DateTime::FromUnixTimeSeconds(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    };
    EXPECT_LT((DateTime::UtcNow() - machine()).Duration(), TimeSpan(0, 0, 2));
    WallClock::Advance(TimeSpan(1, 0, 0, 0));
    EXPECT_LT((DateTime::UtcNow() - machine() - TimeSpan(1, 0, 0, 0)).Duration(), TimeSpan(0, 0, 2));
    // Choosing the system clock again also discards the day added by Advance.
    WallClock::UseSystem();
    EXPECT_LT((DateTime::UtcNow() - machine()).Duration(), TimeSpan(0, 0, 2));
}

TEST(WallClock, FixedLocalTimeIsTakenAsLocal) {
    ASSERT_TRUE(WallClock::SetTimeZone("<+07>-7"));
    // 07:00 at +07:00 is midnight UTC. The zone is set first because the conversion depends on it.
    WallClock::SetFixed(DateTime(2024, 1, 1, 7, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 1, 1));
    WallClock::UseSystem();
    WallClock::UseSystemTimeZone();
}

TEST(WallClock, UnknownZoneIsRefusedAndTheZoneRestores) {
    const char* before = getenv("TZ");
    // Copied into a string because the pointer from getenv may stop being valid once the
    // environment changes. The marker text tells a missing variable from an empty one.
    const std::string original = before ? before : "<unset>";
    EXPECT_FALSE(WallClock::SetTimeZone("Nowhere/Atlantis"));
    EXPECT_FALSE(WallClock::SetTimeZone(""));
    const char* still = getenv("TZ");
    EXPECT_EQ(still ? still : "<unset>", original);

    ASSERT_TRUE(WallClock::SetTimeZone("<-03>3"));
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local).GetUtcOffset(), -TimeSpan(3, 0, 0));
    // Two zones are set in a row, so restoring must return to the value from before the first, not
    // to the previous zone.
    ASSERT_TRUE(WallClock::SetTimeZone("<+05>-5"));
    WallClock::UseSystemTimeZone();
    const char* after = getenv("TZ");
    EXPECT_EQ(after ? after : "<unset>", original);
}

}  // namespace
