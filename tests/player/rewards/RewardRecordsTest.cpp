/*
 * Checks the reward records that refer to gifts: bundles claimed as a whole, weighted prizes for
 * random draws, and simple rewards that hold a gift id. Records are either read from JSON through
 * the field codec or built in code, then claimed, asked for an icon or handed to a picker. Records
 * that name a gift load it as an asset, so the fixture's engine must be running when they are
 * read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/PoolManager.h"
#include "engine/core/SerializationContext.h"
#include "framework/random/RandomWeightedPicker.h"
#include "player/rewards/RewardBundleData.h"
#include "player/rewards/RewardSimpleData.h"
#include "player/rewards/RewardsFixture.h"
#include "player/rewards/WeightedRewardData.h"

namespace {

// Reads a record from data the way a component's field would be.
template <class T>
T Read(const std::string& json, int* warnings = nullptr) {
    // Fields left out of the JSON end up with the record's defaults, such as an amount of 1 or a
    // spawn rate of 1.
    T value;
    engine::ReadContext context;
    engine::FieldCodec<T>::Read(nlohmann::json::parse(json), value, context);
    // The count is passed out only when asked for, so a caller that leaves it out won't notice
    // warnings.
    if (warnings) *warnings = context.warnings;
    return value;
}

using RewardRecords = RewardsFixture;

TEST_F(RewardRecords, BundleOfMoneyToyAndNothingGivesOneItemTheMoneyAndOneNotice) {
    int warnings = 0;
    const auto bundle = Read<RewardBundleData>(R"({"rewards": [
        {"gift": "GiftMoney", "amount": 30}, {"gift": "GiftToy", "amount": 2}, {"gift": "GiftNone"}]})",
                                               &warnings);
    ASSERT_EQ(warnings, 0);
    ASSERT_EQ(bundle.rewards.size(), 3u);
    EXPECT_EQ(bundle.rewards[2].amount, 1);
    EXPECT_FALSE(bundle.IsEmpty());

    testing_support::LogCapture log;
    const std::vector<BasePickableItem*> items = bundle.ClaimAll("Chest Room", true, "Empty chest");
    // The toy's amount of 2 still gives one item. Money and the empty reward add nothing to the
    // list.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(engine::PoolManager::Instance().IsSpawned(items[0]->gameObject()));
    EXPECT_EQ(ActiveItems(), 1);
    EXPECT_EQ(gm->data.user.money, 130);
    EXPECT_EQ(Reports().back().position, "Chest Room");
    EXPECT_EQ(CountOf(log, "toast: Empty chest (3 s)"), 1);

    // Without spawning, the money and the notice still come.
    engine::PoolManager::Instance().Despawn(items[0]->gameObject());
    EXPECT_TRUE(bundle.ClaimAll("Chest Room", false, "Empty chest").empty());
    EXPECT_EQ(ActiveItems(), 0);
    // The second claim pays the 30 again: 100 + 30 + 30 = 160. The log covers both claims, so the
    // notice count rises to 2.
    EXPECT_EQ(gm->data.user.money, 160);
    EXPECT_EQ(CountOf(log, "toast: Empty chest (3 s)"), 2);
}

TEST_F(RewardRecords, BundleSkipsARewardWithoutAGiftAndClaimsTheRest) {
    RewardBundleData bundle;
    // The reward without a gift comes first, so a bundle that stopped there would give neither the
    // seed nor the 7 money.
    bundle.rewards = {RewardData(nullptr, 5), RewardData(Gift("GiftSeed"), 1),
                      RewardData(Gift("GiftMoney"), 7)};
    testing_support::LogCapture log;
    EXPECT_EQ(bundle.ClaimAll("Shop", true, "").size(), 1u);
    EXPECT_EQ(gm->data.user.money, 107);
    // The message gives the position in the list, counted from 0.
    EXPECT_TRUE(log.Contains("rewards[0] has no gift"));
}

TEST_F(RewardRecords, BundleIconIsItsOwnElseTheFirstRewardsElseNone) {
    GiftConfig* toy = Gift("GiftToy");
    GiftConfig* money = Gift("GiftMoney");
    struct Case {
        const char* name;
        std::string iconGift;
        std::vector<RewardData> rewards;
        std::string icon;
    };
    // Only the first reward is asked for an icon. In the fourth and fifth cases the toy in second
    // place has one, yet the result stays empty.
    const Case cases[] = {
        {"own icon wins", "icon_chest", {RewardData(toy, 1)}, "icon_chest"},
        {"own icon without rewards", "icon_chest", {}, "icon_chest"},
        {"first reward's item icon", "", {RewardData(toy, 1), RewardData(money, 5)}, "icon_kite"},
        {"first reward has no item", "", {RewardData(money, 5), RewardData(toy, 1)}, ""},
        {"first reward has no gift", "", {RewardData(nullptr, 1), RewardData(toy, 1)}, ""},
        {"no rewards", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardBundleData bundle;
        bundle.iconGift = c.iconGift;
        bundle.backgroundGift = "bg_gold";
        bundle.rewards = c.rewards;
        EXPECT_EQ(bundle.GetIcon(), c.icon);
        EXPECT_EQ(bundle.GetBackGround(), "bg_gold");
        // A bundle counts as empty by its rewards alone, even if it has an icon and a background.
        EXPECT_EQ(bundle.IsEmpty(), c.rewards.empty());
    }
    EXPECT_EQ(RewardData(toy, 1).GetIcon(), "icon_kite");
    EXPECT_EQ(RewardData().GetIcon(), "");
}

TEST_F(RewardRecords, WeightedRewardsAreDrawnBySpawnRate) {
    const auto prizes = Read<std::vector<WeightedRewardData>>(R"([
        {"gift": "GiftMoney", "amount": 10},
        {"gift": "GiftToy", "spawnRate": 3}])");
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_FLOAT_EQ(prizes[0].Weight(), 1.0f);  // the default rate
    EXPECT_FLOAT_EQ(prizes[1].Weight(), 3.0f);
    // The name in the JSON leads to the same loaded gift object, so pointers can be compared here
    // and in the draws below.
    EXPECT_EQ(prizes[1].gift, Gift("GiftToy"));

    RandomWeightedPicker<WeightedRewardData> picker(prizes);
    EXPECT_FLOAT_EQ(picker.totalWeight(), 4.0f);
    // A fixed seed makes the draws repeatable, so the share below can't pass on one run and fail
    // on another.
    picker.ResetRandomGenerator(7);
    std::vector<const GiftConfig*> firstRun;
    int money = 0;
    for (int i = 0; i < 4000; ++i) {
        const GiftConfig* drawn = picker.PickAnItem()->gift;
        money += drawn == Gift("GiftMoney");
        firstRun.push_back(drawn);
    }
    // Money has weight 1 of 4, so about 1000 of the 4000 draws are expected, with 120 allowed
    // either way.
    EXPECT_NEAR(money / 4000.0, 0.25, 0.03);
    // The same seed must give the same sequence again, draw by draw.
    picker.ResetRandomGenerator(7);
    for (const GiftConfig* expected : firstRun)
        ASSERT_EQ(picker.PickAnItem()->gift, expected);

    testing_support::LogCapture log;
    const WeightedRewardData never(Gift("GiftSeed"), 1, 0.0f);
    // By default a single weight of 0 makes the whole picker invalid, even next to a usable prize.
    EXPECT_FALSE(RandomWeightedPicker<WeightedRewardData>({prizes[1], never}).valid());
    // Passing false accepts the zero weight, but that prize must still not be drawn, even though
    // it stands first.
    RandomWeightedPicker<WeightedRewardData> unchecked({never, prizes[1]}, false);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(unchecked.PickAnItem()->gift, Gift("GiftToy"));
}

TEST_F(RewardRecords, SimpleRewardNamesItsGiftById) {
    const auto simple = Read<std::vector<RewardSimpleData>>(R"([{"giftId": "Toy_Kite", "amount": 3},
        {"giftId": "Seed_Carrot"}])");
    ASSERT_EQ(simple.size(), 2u);
    EXPECT_EQ(simple[0].giftId, "Toy_Kite");
    EXPECT_EQ(simple[0].amount, 3);
    // The second entry names no amount and gets 1.
    EXPECT_EQ(simple[1].amount, 1);
    const RewardSimpleData made("Dish_Soup", 2);
    EXPECT_EQ(made.giftId, "Dish_Soup");
    EXPECT_EQ(made.amount, 2);
}

}  // namespace
