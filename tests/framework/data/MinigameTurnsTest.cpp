/*
 * Checks how minigame turns are spent and come back over time. InventoryData keeps two tables
 * under the config's id: the turns left, and the Unix second at which the running recharge began.
 * Nothing ticks in between; whole periods are credited when GetMinigameTurnRemain or
 * UpdateRecharge runs. A full count has no recharge start, and the tests check both tables
 * together to hold that rule.
 */
#include <gtest/gtest.h>

#include "framework/data/InventoryData.h"
#include "framework/data/MinigameConfig.h"
#include "framework/data/SaveFixture.h"

namespace {

class MinigameTurnsTest : public SaveFixture {
protected:
    // This override replaces the base SetUp, so it has to call it; without the frozen clock, Now()
    // could change between Store and the checks. The sums below rest on 5 turns and 300 seconds a
    // turn.
    void SetUp() override {
        SaveFixture::SetUp();
        config.id = "shooting";
        config.defaultTurn = 5;
        config.rechargeSecond = 300;
    }

    int64_t Now() const { return engine::DateTime::UtcNow().ToUnixTimeSeconds(); }
    // Null when no recharge is running, which is why tests assert it before reading through it.
    const int64_t* Start() const { return inventory.minigameRechargeTime.Find(config.id); }
    // Without `secondsAgo` no start is written, but one already there is not removed either. A
    // negative value puts the start in the future.
    void Store(int turns, std::optional<int64_t> secondsAgo) {
        inventory.minigameTurnMap.Set(config.id, turns);
        if (secondsAgo) inventory.minigameRechargeTime.Set(config.id, Now() - *secondsAgo);
    }

    MinigameConfig config;
    InventoryData inventory;
};

TEST_F(MinigameTurnsTest, FirstTurnTakenStartsTheRechargeAndWholePeriodsComeBack) {
    EXPECT_TRUE(inventory.DecreaseMinigameTurn(config));
    EXPECT_EQ(*inventory.minigameTurnMap.Find("shooting"), 4);
    ASSERT_TRUE(Start());
    EXPECT_EQ(*Start(), Now());

    // 650 seconds hold two whole periods, and 4 + 2 is capped at 5. Being full again, the activity
    // drops its start.
    AdvanceSeconds(650);
    EXPECT_EQ(inventory.GetMinigameTurnRemain(config), 5);
    EXPECT_FALSE(Start());
}

TEST_F(MinigameTurnsTest, RechargeKeepsThePartOfATurnAlreadyWaited) {
    Store(1, 700);
    // 700 = 2 * 300 + 100, so two turns are added and the start moves forward by 600 seconds.
    // Resetting it to now would throw away the 100 seconds already waited.
    EXPECT_EQ(inventory.GetMinigameTurnRemain(config), 3);
    ASSERT_TRUE(Start());
    EXPECT_EQ(*Start(), Now() - 100);
}

TEST_F(MinigameTurnsTest, NoTurnLeftAndNoTimeToRechargeRefusesAndChangesNothing) {
    struct Case {
        const char* name;
        std::optional<int64_t> secondsAgo;
    };
    const Case cases[] = {
        {"recharge just began", 0}, {"299 s waited", 299}, {"no recharge running", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventory = InventoryData();
        Store(0, c.secondsAgo);
        // Comparing whole inventories also catches a refused call that writes a start or touches
        // another table.
        const InventoryData before = inventory;
        EXPECT_FALSE(inventory.DecreaseMinigameTurn(config));
        EXPECT_TRUE(inventory == before);
    }
}

TEST_F(MinigameTurnsTest, RechargeCases) {
    struct Case {
        const char* name;
        int turns;
        std::optional<int64_t> secondsAgo;
        int rechargeSecond;
        int expectedTurns;
        std::optional<int64_t> expectedSecondsAgo;  // none: the recharge start is forgotten
    };
    const Case cases[] = {
        {"under one period gains nothing", 2, 299, 300, 2, 299},
        {"exactly one period", 2, 300, 300, 3, 0},
        {"gain capped at full", 0, 100000, 300, 5, std::nullopt},
        {"full forgets a stale start", 5, 10, 300, 5, std::nullopt},
        {"above full is left as it is", 7, 10, 300, 7, std::nullopt},
        {"below full without a start waits", 3, std::nullopt, 300, 3, std::nullopt},
        {"zero recharge seconds never recharges", 1, 100000, 0, 1, 100000},
        {"clock set back keeps the wait under a period", 1, -650, 300, 1, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh inventory for each row, since Store would leave the previous row's start in
        // place when this row has none.
        inventory = InventoryData();
        config.rechargeSecond = c.rechargeSecond;
        Store(c.turns, c.secondsAgo);
        inventory.UpdateRecharge(config);
        EXPECT_EQ(*inventory.minigameTurnMap.Find(config.id), c.expectedTurns);
        if (c.expectedSecondsAgo) {
            ASSERT_TRUE(Start());
            EXPECT_EQ(Now() - *Start(), *c.expectedSecondsAgo);
        } else {
            EXPECT_FALSE(Start());
        }
    }
}

TEST_F(MinigameTurnsTest, AnActivityNeverPlayedIsFullAndHasNoClock) {
    inventory.UpdateRecharge(config);
    // UpdateRecharge makes no entry for an unknown activity, while reading the turns stores the
    // default of 5. The empty check therefore has to come before the read.
    EXPECT_TRUE(inventory.minigameTurnMap.Empty());
    EXPECT_EQ(inventory.GetMinigameTurnRemain(config), 5);
    EXPECT_EQ(*inventory.minigameTurnMap.Find("shooting"), 5);
    EXPECT_FALSE(Start());
}

TEST_F(MinigameTurnsTest, TakingATurnWhileRechargingKeepsTheRunningClock) {
    Store(3, 120);
    EXPECT_TRUE(inventory.DecreaseMinigameTurn(config));
    EXPECT_EQ(*inventory.minigameTurnMap.Find("shooting"), 2);
    // Only the turn that leaves a full count starts the clock. Restarting it here would cost the
    // player the 120 seconds already waited.
    EXPECT_EQ(Now() - *Start(), 120);
}

TEST_F(MinigameTurnsTest, RechargeMinigameTurnFillsAndForgetsTheClock) {
    Store(1, 200);
    inventory.RechargeMinigameTurn(config);
    EXPECT_EQ(*inventory.minigameTurnMap.Find("shooting"), 5);
    EXPECT_FALSE(Start());
}

TEST_F(MinigameTurnsTest, ADamagedStartNeitherOverflowsNorGivesMoreThanFull) {
    inventory.minigameTurnMap.Set(config.id, 1);
    // Now() minus the smallest int64_t does not fit in int64_t, and signed overflow is undefined.
    // The start has to be treated as a very long wait, with the gain capped at the 4 turns still
    // open.
    inventory.minigameRechargeTime.Set(config.id, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(inventory.GetMinigameTurnRemain(config), 5);
    EXPECT_FALSE(Start());
}

}  // namespace
