/*
 * Checks how a stopwatch adds up running time. Most tests share a fixture whose stopwatch reads
 * the `now` member through a callback, so adding to `now` makes time pass and the expected figures
 * stay exact. The last test uses the default clock instead and can assert no more than bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Stopwatch.h"

using engine::Stopwatch;
using engine::TimeSpan;

namespace {

class StopwatchTest : public ::testing::Test {
protected:
    // In seconds: adding 0.3 yields 3,000,000 ticks, so a tick is 100 ns. Declared ahead of the
    // stopwatch, it is initialised before the callback can read it.
    double now = 100.0;
    Stopwatch stopwatch{[this] { return now; }};
};

TEST_F(StopwatchTest, CountsOnlyWhileRunning) {
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedTicks(), 0);
    stopwatch.Start();
    now += 0.3;
    EXPECT_TRUE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedTicks(), 3'000'000);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 300);
    EXPECT_DOUBLE_EQ(stopwatch.ElapsedSeconds(), 0.3);
    stopwatch.Stop();
    now += 10.0;
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.Elapsed(), TimeSpan::FromMilliseconds(300));
    stopwatch.Start();  // resumes, adding to what was measured
    now += 0.2;
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 500);
    stopwatch.Start();  // already running: no restart
    now += 0.5;
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 1000);
}

TEST_F(StopwatchTest, ResetAndRestart) {
    stopwatch.Start();
    now += 2.0;
    stopwatch.Reset();
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedTicks(), 0);
    now += 1.0;
    EXPECT_EQ(stopwatch.ElapsedTicks(), 0);

    stopwatch.Start();
    now += 4.0;
    // Drops the 4 s just measured but keeps running, unlike Reset, which also stops.
    stopwatch.Restart();
    EXPECT_TRUE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedTicks(), 0);
    now += 0.25;
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 250);
}

TEST_F(StopwatchTest, SourceSteppingBackNeverShrinksTheElapsedTime) {
    stopwatch.Start();
    now += 5.0;
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 5000);
    // The source falls from 105 to 102, so the reading holds at 5000 ms until 105 is passed again.
    now -= 3.0;
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 5000);
    now += 4.0;  // one second past the latest reading
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 6000);
}

TEST(Stopwatch, StartNewRunsOnTheSteadyClock) {
    const Stopwatch stopwatch = Stopwatch::StartNew();
    EXPECT_TRUE(stopwatch.IsRunning());
    const int64_t first = stopwatch.ElapsedTicks();
    EXPECT_GE(first, 0);
    EXPECT_GE(stopwatch.ElapsedTicks(), first);
    EXPECT_LT(stopwatch.ElapsedSeconds(), 5.0);
}

}  // namespace
