/*
 * Checks the rules GameData and its parts apply to caps, lists, play time, daily refills and the
 * stamps of a new record. SaveFixture freezes the clock at 2024-03-15 12:30:45.5 (+07:00) before
 * each test, so time moves only where a test moves it. A record takes its stamps from the clock
 * when it is built, so a test sets the clock, builds the record and then advances, in that order.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "framework/data/GameData.h"
#include "framework/data/SaveFixture.h"

using engine::DateTime;

namespace {

class GameDataTest : public SaveFixture {};

TEST_F(GameDataTest, KeyCountStaysWithinZeroToThree) {
    // Each edge is paired with the value just past it: -1 comes back as 0, and 4 comes back as 3
    // like 1000 does.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {1000, 3}};
    GameData::UserData user;
    for (auto [set, expected] : cases) {
        user.SetKeyCount(set);
        EXPECT_EQ(user.KeyCount(), expected) << set;
    }
}

TEST_F(GameDataTest, UnlockingAPickableTwiceKeepsOneEntry) {
    InventoryData inventory;
    inventory.UnlockPickable("Hose");
    inventory.UnlockPickable("Broom");
    // The repeat must neither add an entry nor move Hose behind Broom; comparing the whole vector
    // checks both.
    inventory.UnlockPickable("Hose");
    EXPECT_EQ(inventory.unlockedPickables, (std::vector<std::string>{"Hose", "Broom"}));
    EXPECT_TRUE(inventory.IsPickableUnlocked("Hose"));
    EXPECT_FALSE(inventory.IsPickableUnlocked("Rake"));
}

TEST_F(GameDataTest, RechargePeeRefillsToThree) {
    InventoryData inventory;
    inventory.peeRemain = 0;
    inventory.RechargePee();
    EXPECT_EQ(inventory.peeRemain, 3);
}

TEST_F(GameDataTest, ProductPurchasedWhenInTheList) {
    GameData::UserData user;
    EXPECT_FALSE(user.IsProductPurchased(IapProductName::NoAds));
    user.purchasedProducts.push_back(IapProductName::NoAds);
    EXPECT_TRUE(user.IsProductPurchased(IapProductName::NoAds));
    EXPECT_FALSE(user.IsProductPurchased(IapProductName::Total));
}

TEST_F(GameDataTest, LevelWinRateRecordIsMadeOnceAndStaysPut) {
    GameData::UserData user;
    LevelWinRateData& first = user.GetLevelWinRateData(7);
    first.playCount = 3;
    // `first` is held while fifty more records are made. If the map moved its values as it grew,
    // the reference would dangle and the count of 3 would be lost. Key 7 plus 100 to 149 gives 51
    // records.
    for (int lv = 0; lv < 50; ++lv)
        user.GetLevelWinRateData(100 + lv);
    EXPECT_EQ(&user.GetLevelWinRateData(7), &first);
    EXPECT_EQ(user.GetLevelWinRateData(7).playCount, 3);
    EXPECT_EQ(user.levelWinRateDataMap.Count(), 51);
}

TEST_F(GameDataTest, CompletedQuestCountIsTheLengthOfTheList) {
    GameData::UserData user;
    user.completedQuestCount = 9;  // a separate counter, not what this reports
    user.completedQuestIds = {"Intro", "FeedTheLion"};
    EXPECT_EQ(user.GetTolTalCompletedQuest(), 2);
}

TEST_F(GameDataTest, PlayTimeCountsWholeSecondsAndBanksAtLogout) {
    GameData::UserData user;
    user.totalPlaytimeInSecond = 100;
    // The fraction is dropped: 100 + 125 = 225. The getter only reports, so the stored total is
    // still 100 until the span is banked.
    AdvanceSeconds(125.9);
    EXPECT_EQ(user.GetTotalPlayTime(), 225);
    EXPECT_EQ(user.totalPlaytimeInSecond, 100);

    // Banking must also restart the span at the present moment. With the old start kept, the last
    // check would count the 125 seconds again and give 350.
    user.UpdateTotalPlayTime();
    EXPECT_EQ(user.totalPlaytimeInSecond, 225);
    EXPECT_EQ(user.lastTimeStartPlaying, DateTime::Now());
    EXPECT_EQ(user.lastTimeStartPlaying.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(user.GetTotalPlayTime(), 225);
}

// The span restarts when the game starts or comes back, so hours spent closed are not play time.
TEST_F(GameDataTest, TimeWhileClosedIsNotPlayTime) {
    GameData::UserData user;
    AdvanceSeconds(60);
    user.UpdateTotalPlayTime();  // logout after a minute of play
    AdvanceSeconds(3 * 3600);    // closed for three hours
    // Without a new span the closed hours would count too: 60 + 10800 + 30 = 10890 instead of 90.
    user.StartPlaySpan();        // next start
    AdvanceSeconds(30);
    EXPECT_EQ(user.GetTotalPlayTime(), 90);
    user.UpdateTotalPlayTime();
    EXPECT_EQ(user.totalPlaytimeInSecond, 90);
}

TEST_F(GameDataTest, AClockSetBackNeverTakesPlayTimeAway) {
    GameData::UserData user;
    user.totalPlaytimeInSecond = 500;
    // The span now starts an hour in the future, so the elapsed time is -3600 and has to count as
    // zero, both when read and when banked.
    AdvanceSeconds(-3600);
    EXPECT_EQ(user.GetTotalPlayTime(), 500);
    user.UpdateTotalPlayTime();
    EXPECT_EQ(user.totalPlaytimeInSecond, 500);
}

TEST_F(GameDataTest, PlayTimeIsMeasuredBetweenInstantsAcrossADaylightSavingChange) {
    // New York springs forward at 2024-03-10 07:00 UTC: one real hour, though the wall clock moves two.
    ASSERT_TRUE(engine::WallClock::SetTimeZone("EST5EDT,M3.2.0,M11.1.0"));
    // Set before the record is built, because the span start is stamped then. 06:30 UTC is 01:30
    // local and an hour later it is 03:30, so subtracting wall clock times would give 7200.
    engine::WallClock::SetFixed(DateTime(2024, 3, 10, 6, 30, 0, engine::DateTimeKind::Utc));
    GameData::UserData user;
    AdvanceSeconds(3600);
    EXPECT_EQ(user.GetTotalPlayTime(), 3600);
}

TEST_F(GameDataTest, BankedPlayTimeSaturatesInsteadOfOverflowing) {
    GameData::UserData user;
    user.totalPlaytimeInSecond = std::numeric_limits<int>::max() - 10;
    AdvanceSeconds(100);
    // The getter's result is wider than int: max - 10 + 100 is max + 90. The stored field cannot
    // hold that, so banking stops at max.
    EXPECT_EQ(user.GetTotalPlayTime(), int64_t{std::numeric_limits<int>::max()} + 90);
    user.UpdateTotalPlayTime();
    EXPECT_EQ(user.totalPlaytimeInSecond, std::numeric_limits<int>::max());
}

TEST_F(GameDataTest, LuckyWheelRefillsFreeSpinsOnALaterDay) {
    struct Case {
        const char* name;
        DateTime lastFreeSpin;
        int expectedFreeSpin;
    };
    // Now is 2024-03-15 12:30 local (+07:00).
    const Case cases[] = {
        {"a new record (a day ago)", LuckyWheelData().lastFreeSpinTime, 4},
        {"earlier today", DateTime(2024, 3, 15, 0, 0, 1, engine::DateTimeKind::Local), 1},
        {"late yesterday", DateTime(2024, 3, 14, 23, 59, 59, engine::DateTimeKind::Local), 4},
        // 20:00 UTC on the 14th is 03:00 on the 15th here: the same local day.
        {"universal stamp of today", DateTime(2024, 3, 14, 20, 0, 0, engine::DateTimeKind::Utc), 1},
        {"the minimum", DateTime::MinValue(), 4},
        {"a clock set back (tomorrow)", DateTime(2024, 3, 16, 9, 0, 0, engine::DateTimeKind::Local), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData data;
        data.luckyWheelData.freeSpin = 1;
        data.luckyWheelData.lastFreeSpinTime = c.lastFreeSpin;
        // The argument is the count a refill gives; starting from 1 makes a refill visible as 4.
        // Local calendar days decide, not elapsed hours: 23:59:59 yesterday refills and 00:00:01
        // today does not, though they lie two seconds apart.
        data.VerifyData(4);
        EXPECT_EQ(data.luckyWheelData.freeSpin, c.expectedFreeSpin);
    }
}

TEST_F(GameDataTest, NewRecordStampsNowAndOtherDatesAreTheMinimum) {
    const GameData data;
    EXPECT_EQ(data.user.lastTimeLogOut, DateTime::Now());
    EXPECT_EQ(data.user.lastTimeLogOut.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(data.user.firstTimePlaying, DateTime::Now());
    EXPECT_EQ(data.user.lastTimeStartPlaying, DateTime::Now());
    EXPECT_EQ(data.user.lastFreeSpinTime.Kind(), engine::DateTimeKind::Unspecified);
    EXPECT_EQ(data.user.lastFreeGachaSpinTime, DateTime::MinValue());
    EXPECT_EQ(data.user.lastDailyRewardClaimTime, DateTime::MinValue());
    EXPECT_EQ(data.dartGameData.lastGameStartTime, DateTime::MinValue());
    // Dated a day back, so the first VerifyData on a new record already grants the free spins.
    EXPECT_EQ(data.luckyWheelData.lastFreeSpinTime, DateTime::Now().AddDays(-1));
    EXPECT_FALSE(data.shootingMinigameData.lastPlayedTime);
}

}  // namespace
