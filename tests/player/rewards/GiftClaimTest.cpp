/*
 * Claims gift assets of each kind and checks what the player receives: money, a notice, a pooled
 * item or nothing. The fixture writes the usual gifts and starts the player with 100 money, and
 * some tests write further gift files and load them by name. Results are read from the balance,
 * the analytics reports, the count of active items and the captured log. Broken gifts are followed
 * through both loading and claiming, since each step has its own message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/PoolManager.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "framework/services/IRewardController.h"
#include "framework/ui/PlayScreen.h"
#include "player/rewards/RewardsFixture.h"

// The world's reward controller with its coin effect, reduced to what the money door hands it.
class CoinEffectProbe : public engine::MonoBehaviour, public IRewardController, public IMoneyClaimFx {
public:
    // Holds each claim as amount and label, in call order. Nothing is paid out here, so a test can
    // tell a claim handed to the effect from money added directly.
    std::vector<std::pair<int, std::string>> claims;
    // The probe is both the controller and the effect, so a single object sees the whole
    // hand-over.
    IMoneyClaimFx* moneyClaimFx() override { return this; }
    void ClaimMoney(int value, const std::string& position) override { claims.emplace_back(value, position); }
};

namespace {

// Registers the probe type with its base when the program starts, before a test adds it as a
// component. The word template is needed because the type of t is not known until the lambda is
// instantiated.
const engine::TypeRegistration<CoinEffectProbe> probeType("CoinEffectProbe", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});

using GiftClaim = RewardsFixture;

TEST_F(GiftClaim, MoneyIsEarnedUnderTheCallersLabelWhateverCanSpawnSays) {
    for (bool canSpawn : {false, true}) {
        SCOPED_TRACE(canSpawn);
        // The balance is reset on each pass, but the reports pile up, so their number is
        // remembered and one more is expected.
        gm->data.user.money = 100;
        const size_t reports = Reports().size();
        testing_support::LogCapture log;
        // Money is no item, so the claim returns null even when it succeeds. With no play screen
        // shown, the 50 is added at once: 100 + 50 = 150.
        EXPECT_EQ(Gift("GiftMoney")->Claim(50, "Lucky Wheel", canSpawn, "unused"), nullptr);
        EXPECT_EQ(gm->data.user.money, 150);
        ASSERT_EQ(Reports().size(), reports + 1);
        EXPECT_EQ(Reports().back().event, "earn_currency");
        EXPECT_EQ(Reports().back().position, "Lucky Wheel");
        EXPECT_DOUBLE_EQ(Reports().back().volume, 50.0);
        EXPECT_FALSE(log.Contains("toast:"));
        EXPECT_EQ(ActiveItems(), 0);
    }
}

TEST_F(GiftClaim, MoneyFliesToTheCounterWhileTheHudIsUp) {
    auto* probe = engine::GameObject::Create("Rewards")->AddComponent<CoinEffectProbe>();
    IRewardController::Register(probe);
    // The effect is used only with the play screen up, so the screen and the registered controller
    // must both be there before the claim.
    PlayScreen::Show();
    ASSERT_NE(PlayScreen::Instance(), nullptr);

    Gift("GiftMoney")->Claim(50, "Lucky Wheel", false, "");
    EXPECT_EQ(probe->claims, (std::vector<std::pair<int, std::string>>{{50, "Lucky Wheel"}}));
    EXPECT_EQ(gm->data.user.money, 100);  // the landing coins add it
}

TEST_F(GiftClaim, EmptyRewardShowsItsNoticeForThreeSeconds) {
    testing_support::LogCapture log;
    EXPECT_EQ(Gift("GiftNone")->Claim(20, "Chest Room", true, "Better luck next time!"), nullptr);
    // The notice is the caller's text, shown once. The amount of 20 has no effect on an empty
    // reward.
    EXPECT_EQ(CountOf(log, "toast: Better luck next time! (3 s)"), 1);
    EXPECT_EQ(gm->data.user.money, 100);
    EXPECT_EQ(ActiveItems(), 0);
}

TEST_F(GiftClaim, ItemKindsSpawnOnePooledCopyOfTheirTemplate) {
    engine::PoolManager& pool = engine::PoolManager::Instance();
    for (const char* kind : ItemKinds) {
        SCOPED_TRACE(kind);
        GiftConfig* gift = Gift(std::string("Gift") + kind);
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(gift->itemPrefab);
        testing_support::LogCapture log;

        BasePickableItem* item = gift->Claim(5, "Gacha", true, "unused");
        ASSERT_NE(item, nullptr);
        // The claim must hand out a copy. Giving away the template itself would let the player
        // change what later claims are copied from.
        EXPECT_NE(item, gift->itemPrefab.get());
        EXPECT_TRUE(pool.IsSpawned(item->gameObject()));
        EXPECT_TRUE(item->gameObject()->activeInHierarchy());
        // The copy appears where the template stands, at (1, 2, 3) in the fixture's ball.
        EXPECT_EQ(item->transform()->position(), gift->itemPrefab->transform()->position());
        EXPECT_EQ(ActiveItems(), 1);  // the amount is not a count of items
        EXPECT_EQ(gm->data.user.money, 100);
        EXPECT_FALSE(log.Contains("toast:"));

        // Back in the pool, the next claim takes the same copy again.
        pool.Despawn(item->gameObject());
        EXPECT_EQ(ActiveItems(), 0);
        EXPECT_EQ(gift->Claim(1, "Gacha", true, ""), item);
        // Returning the copy also leaves no active item behind, so the next kind can again expect
        // exactly one.
        pool.Despawn(item->gameObject());
    }
}

TEST_F(GiftClaim, ItemKindsGrantNothingWhenTheCallerCannotSpawn) {
    for (const char* kind : ItemKinds) {
        SCOPED_TRACE(kind);
        GiftConfig* gift = Gift(std::string("Gift") + kind);
        testing_support::LogCapture log;
        EXPECT_EQ(gift->Claim(5, "Gacha", false, "unused"), nullptr);
        EXPECT_EQ(ActiveItems(), 0);
        EXPECT_EQ(gm->data.user.money, 100);
        // An item that can't be spawned is dropped silently, with no notice, warning or error.
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST_F(GiftClaim, IdAndIconComeFromTheItemDefinition) {
    GiftConfig* toy = Gift("GiftToy");
    EXPECT_EQ(toy->GetId(), "Toy_Kite");
    EXPECT_EQ(toy->GetIcon(), "icon_kite");

    GiftConfig* money = Gift("GiftMoney");
    // A money gift has no item definition, so the id falls back to a fixed text and the icon to an
    // empty one. The gift still passes its own check.
    EXPECT_EQ(money->item, nullptr);
    EXPECT_EQ(money->GetId(), "Item_Unknown");
    EXPECT_EQ(money->GetIcon(), "");
    EXPECT_EQ(money->ToString(50), "");
    EXPECT_TRUE(money->CheckVerifyConfig());
}

TEST_F(GiftClaim, RewardTypeIsReadByNumberOrByName) {
    struct Case {
        const char* field;
        GiftRewardType expected;
    };
    // The field text is pasted into the JSON as it stands, so names carry their own quotes and
    // numbers have none.
    const Case cases[] = {{"0", GiftRewardType::None},        {"1", GiftRewardType::Money},
                          {"5", GiftRewardType::QuorbItem},   {"8", GiftRewardType::Buff},
                          {"\"Seed\"", GiftRewardType::Seed}, {"\"Money\"", GiftRewardType::Money}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Each case gets its own asset name, Typed0, Typed1 and so on, so no case loads the gift
        // of another.
        const std::string name = "Typed" + std::to_string(n++);
        // A template is always given, because an item kind without one would log a warning of its
        // own and break the count below.
        WriteGift(name, std::string(R"("itemPrefab": {"template": "Ball"}, "rewardType": )") + c.field);
        testing_support::LogCapture log;
        GiftConfig* gift = Gift(name);
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->rewardType, c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
}

// A broken gift asset says which asset and field are wrong when it loads, and again when claimed;
// the claim gives nothing at all, not even the empty reward's notice.
TEST_F(GiftClaim, MalformedGiftsAreReportedAndGrantNothing) {
    struct Case {
        const char* name;
        const char* fields;
        const char* field;
        const char* loadMessage;
    };
    const Case cases[] = {
        {"GiftDiamond", R"("rewardType": "Diamond", "itemPrefab": {"template": "Ball"})", "rewardType",
         "unknown reward type \"Diamond\""},
        {"GiftTwelve", R"("rewardType": 12, "itemPrefab": {"template": "Ball"})", "rewardType",
         "unknown reward type 12"},
        {"GiftListType", R"("rewardType": ["Toy"], "itemPrefab": {"template": "Ball"})", "rewardType",
         "unknown reward type [\"Toy\"]"},
        {"GiftNoTemplate", R"("rewardType": "Toy", "item": "Kite")", "itemPrefab", "needs an item template"},
        {"GiftLostTemplate", R"("rewardType": "Dish", "itemPrefab": {"template": "Missing"})", "itemPrefab",
         "needs an item template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteGift(c.name, c.fields);
        // Loading happens inside Gift, so the capture has to be in place before that call.
        testing_support::LogCapture loading;
        GiftConfig* gift = Gift(c.name);
        // A broken gift still loads as an object, which is why the claim has to refuse it as well.
        ASSERT_NE(gift, nullptr);
        // Asset name, field and reason must all be in the same warning line. Finding them spread
        // over several lines is not enough.
        bool named = false;
        for (const auto& [level, line] : loading.lines)
            named |= level == engine::LogLevel::Warning && line.find(c.name) != std::string::npos &&
                     line.find(c.field) != std::string::npos && line.find(c.loadMessage) != std::string::npos;
        EXPECT_TRUE(named);

        // A second capture keeps the claim's messages apart from those of loading. Without it the
        // error count could include lines from the load.
        testing_support::LogCapture claiming;
        const size_t reports = Reports().size();
        EXPECT_EQ(gift->Claim(40, "Chest Room", true, "Nothing here"), nullptr);
        EXPECT_EQ(gm->data.user.money, 100);
        EXPECT_EQ(Reports().size(), reports);
        EXPECT_EQ(ActiveItems(), 0);
        EXPECT_FALSE(claiming.Contains("toast:"));
        ASSERT_EQ(claiming.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(claiming.Contains(std::string("gift \"") + c.name + "\": " + c.field));
    }
}

TEST_F(GiftClaim, ACodeMadeGiftOfANumberThatIsNoKindGrantsNothing) {
    auto made = std::make_unique<GiftConfig>();
    made->rewardType = static_cast<GiftRewardType>(42);
    // The plain pointer is taken before the move, which leaves made empty. The asset store then
    // owns the gift.
    GiftConfig* gift = made.get();
    engine->assets().Add("Handmade", std::move(made));
    testing_support::LogCapture log;
    EXPECT_EQ(gift->Claim(10, "Chest Room", true, "Nothing here"), nullptr);
    EXPECT_EQ(gm->data.user.money, 100);
    EXPECT_FALSE(log.Contains("toast:"));
    // This gift was not read from a file, so the bad number is first reported by the claim, under
    // the name given to Add.
    EXPECT_TRUE(log.Contains("gift \"Handmade\": rewardType: 42 is no reward kind"));
}

}  // namespace
