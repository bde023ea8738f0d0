/*
 * Checks what is saved when the player leaves by pause, focus loss or quit, and how play time is
 * counted across background and closed time. The wall clock is frozen and moves only through
 * Advance(), so saved times can be compared for equality. Tests change the root's data in memory
 * and read the result back through Stored().
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/TimeSpan.h"
#include "framework/data/Database.h"
#include "framework/flow/GameFlowFixture.h"

namespace {

class Logout : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        Start();
        BootSplash();
        gm = GameManager::Instance();
    }
    static void Advance(double seconds) {
        engine::WallClock::Advance(engine::TimeSpan::FromSeconds(seconds));
    }
    // What a cold start would read now.
    static GameData Stored() {
        // Reads the saved data and not gm->data, which keeps what was written apart from what is
        // only in memory.
        std::optional<GameData> stored = Database::LoadData();
        EXPECT_TRUE(stored.has_value());
        // EXPECT does not end the function, so an empty result must not be dereferenced.
        return stored ? *stored : GameData();
    }

    GameManager* gm = nullptr;
};

TEST_F(Logout, EachWayOfLeavingWritesTheLogoutTimeAndPlayTime) {
    struct Case {
        const char* name;
        std::function<void(engine::Engine&)> leave;
    };
    const Case cases[] = {
        {"pause", [](engine::Engine& e) { e.SetApplicationPaused(true); }},
        {"focus loss", [](engine::Engine& e) { e.SetApplicationFocused(false); }},
        {"quit", [](engine::Engine& e) { e.Quit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous engine leaves before the clock is set back, so its own logout belongs to
        // the earlier case.
        engine->Quit();
        engine.reset();
        engine::WallClock::SetFixed(FixedUtc());
        Start();
        BootSplash();
        gm = GameManager::Instance();
        // The save carries over from case to case, so play time is measured from what is already
        // stored.
        const int banked = Stored().user.totalPlaytimeInSecond;
        gm->data.user.money = 77;  // in memory only until the logout
        Advance(90.0);
        c.leave(*engine);
        const GameData stored = Stored();
        EXPECT_EQ(stored.user.money, 77);
        EXPECT_EQ(stored.user.lastTimeLogOut, engine::DateTime::Now());
        EXPECT_EQ(stored.user.totalPlaytimeInSecond, banked + 90);
    }
}

TEST_F(Logout, PausingTwiceWritesTwiceWithTheLatestTimesAndOnlyThePlayedSeconds) {
    Advance(30.0);
    engine->SetApplicationFocused(false);
    engine->SetApplicationPaused(true);
    const GameData first = Stored();
    // Two logouts at the same moment give 30 and not 60: seconds once counted are not added again.
    EXPECT_EQ(first.user.totalPlaytimeInSecond, 30);
    EXPECT_EQ(first.user.lastTimeLogOut, engine::DateTime::Now());

    Advance(3600.0);  // an hour in the background is not play
    engine->SetApplicationPaused(false);
    engine->SetApplicationFocused(true);
    Advance(45.0);
    engine->SetApplicationFocused(false);
    engine->SetApplicationPaused(true);
    const GameData second = Stored();
    // 30 seconds before the break plus 45 after it; the 3600 between pause and return are left
    // out.
    EXPECT_EQ(second.user.totalPlaytimeInSecond, 75);
    EXPECT_EQ(second.user.lastTimeLogOut, engine::DateTime::Now());
    EXPECT_GT(second.user.lastTimeLogOut, first.user.lastTimeLogOut);
}

TEST_F(Logout, ClosedTimeBeforeALaunchIsNotPlayTime) {
    Advance(12.0);
    engine->Quit();
    engine.reset();
    // No engine exists while this time passes.
    Advance(7 * 24 * 3600.0);  // a week with the game closed
    Start();
    const int banked = Stored().user.totalPlaytimeInSecond;
    EXPECT_EQ(banked, 12);
    BootSplash();
    gm = GameManager::Instance();
    EXPECT_EQ(gm->data.user.GetTotalPlayTime(), banked);
    Advance(20.0);
    // Nothing has been saved since the launch, so the running session is added to the stored total
    // on request.
    EXPECT_EQ(gm->data.user.GetTotalPlayTime(), banked + 20);
}

TEST_F(Logout, ReturningToTheForegroundLoadsNothingAndStartsNoSession) {
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    // The one session is that of the boot in SetUp().
    EXPECT_EQ(gm->data.user.sessionPlayed, 1);
    EXPECT_EQ(GameManager::Instance(), gm);
}

}  // namespace
