/*
 * Checks how the root's money methods change the balance, announce the change on the hub, report
 * it to analytics and hand earnings to the coin effect. MoneyCounter records the announcements,
 * FakeRewards records the claims, and the recording analytics backend keeps the reports. Tests set
 * the balance directly, which announces nothing, and then compare all of these after a call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "framework/data/Database.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameFlowFixture.h"
#include "framework/services/AnalyticManager.h"
#include "framework/services/IRewardController.h"
#include "framework/services/RecordingAnalytics.h"
#include "framework/ui/PlayScreen.h"

// Counts the money changes it hears, as the HUD's counter would.
class MoneyCounter : public QzMonoBehaviour {
public:
    // The size gives the number of announcements and each entry the flag it carried, in order.
    std::vector<bool> heard;
    void OnEnable() override { Evm()->OnMoneyChange.AddListener(this, &MoneyCounter::OnMoneyChange); }
    void OnDisable() override {
        if (EventGlobalManager::HasInstance())
            Evm()->OnMoneyChange.RemoveListener(this, &MoneyCounter::OnMoneyChange);
    }
    void OnMoneyChange(bool changed) { heard.push_back(changed); }
};

// The world's reward controller with its coin effect, reduced to what the root hands it.
class FakeRewards : public engine::MonoBehaviour, public IRewardController, public IMoneyClaimFx {
public:
    std::vector<std::pair<int, std::string>> claims;
    // One object plays both the controller and its effect, so a single component is enough to
    // catch a claim.
    IMoneyClaimFx* moneyClaimFx() override { return this; }
    // Only notes the claim and leaves the balance alone, so a test can see that the root did not
    // add the money itself.
    void ClaimMoney(int value, const std::string& position) override { claims.emplace_back(value, position); }
};

namespace {

class Money : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        Start();
        BootSplash();
        gm = GameManager::Instance();
        // Created after the splash scene is up, so OnEnable subscribes to the hub of that scene.
        counter = engine::GameObject::Create("Counter")->AddComponent<MoneyCounter>();
    }
    // Refers to the backend's own growing list; tests therefore note its size before a call and
    // compare afterwards.
    const std::vector<RecordingAnalytics::Report>& Reports() {
        return dynamic_cast<RecordingAnalytics&>(AnalyticManager::Backend()).reports();
    }

    GameManager* gm = nullptr;
    MoneyCounter* counter = nullptr;
};

TEST_F(Money, EarningsAndSpendsChangeTheBalanceAnnounceAndReportWithTheirLabels) {
    struct Case {
        const char* name;
        int start;
        bool spend;
        int value;
        const char* label;
        bool accepted;
        int end;
    };
    // The last two spends mark the limit: 30 from 30 is accepted and leaves 0, 30 from 29 is
    // refused and leaves 29.
    const Case cases[] = {
        {"quest reward", 100, false, 50, "Quest Reward", true, 150},
        {"zero earned", 10, false, 0, "Lucky Wheel", true, 10},
        {"spend with more than enough", 100, true, 30, "GachaSpin", true, 70},
        {"spend of exactly the balance leaves 0", 30, true, 30, "PlayMiniGame", true, 0},
        {"spend of more than the balance is refused", 29, true, 30, "BuyToy_Kite", false, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->data.user.money = c.start;
        // The counter serves all cases, so earlier announcements are cleared to let the count of
        // one hold for this case.
        counter->heard.clear();
        const size_t reports = Reports().size();
        testing_support::LogCapture log;
        bool result = true;
        if (c.spend)
            result = gm->SpendMoney(c.value, c.label);
        else
            gm->AddMoney(c.value, c.label, false);
        EXPECT_EQ(result, c.accepted);
        EXPECT_EQ(gm->data.user.money, c.end);
        // ASSERT, because the next line reads the first entry.
        ASSERT_EQ(counter->heard.size(), 1u);  // exactly once, refusals included
        // A refused spend is announced too, but with false.
        EXPECT_EQ(counter->heard[0], c.accepted);
        EXPECT_EQ(CountOf(log, "toast: Not enough money! (3 s)"), c.accepted ? 0 : 1);
        if (!c.accepted) {
            // A refusal ends here: the balance was kept and nothing may be reported.
            EXPECT_EQ(Reports().size(), reports);
            continue;
        }
        ASSERT_EQ(Reports().size(), reports + 1);
        const auto& report = Reports().back();
        EXPECT_EQ(report.event, c.spend ? "spend_currency" : "earn_currency");
        EXPECT_EQ(report.currency, "Money");
        EXPECT_DOUBLE_EQ(report.volume, c.value);
        EXPECT_EQ(report.position, c.label);
    }
}

TEST_F(Money, NegativeAmountsAreRefusedAtTheDoor) {
    gm->data.user.money = 40;
    const size_t reports = Reports().size();
    testing_support::LogCapture log;
    gm->AddMoney(-5, "Quest Reward", false);
    gm->AddMoneySimple(-5);
    EXPECT_FALSE(gm->SpendMoney(-5, "GachaSpin"));
    EXPECT_EQ(gm->data.user.money, 40);
    EXPECT_TRUE(counter->heard.empty());
    EXPECT_EQ(Reports().size(), reports);
    // One warning for each of the three calls. Unlike a spend beyond the balance, a negative
    // amount is neither announced nor answered with a toast.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_FALSE(log.Contains("toast:"));
}

TEST_F(Money, AdditionsStopAtTheLargestBalance) {
    gm->data.user.money = INT_MAX - 10;
    // The plain sum would exceed INT_MAX by 40, which is undefined for a signed int, so the
    // balance has to stop at the limit.
    gm->AddMoney(50, "Chest Room", false);
    EXPECT_EQ(gm->data.user.money, INT_MAX);
    // The largest possible addition to a full balance changes nothing.
    gm->AddMoneySimple(INT_MAX);
    EXPECT_EQ(gm->data.user.money, INT_MAX);
    EXPECT_TRUE(gm->SpendMoney(INT_MAX, "GachaSpin"));
    EXPECT_EQ(gm->data.user.money, 0);
}

TEST_F(Money, CoinAddsAndAnnouncesWithoutAReport) {
    gm->data.user.money = 5;
    const size_t reports = Reports().size();
    gm->AddMoneySimple(7);
    EXPECT_EQ(gm->data.user.money, 12);
    EXPECT_EQ(counter->heard, std::vector<bool>{true});
    EXPECT_EQ(Reports().size(), reports);
}

TEST_F(Money, EffectEarningsFlyToTheCounterOnlyWhileTheHudExists) {
    FakeRewards* rewards = engine::GameObject::Create("Rewards")->AddComponent<FakeRewards>();
    // With the controller in place, the missing PlayScreen is the only reason for the first
    // earning to be added directly.
    IRewardController::Register(rewards);
    gm->data.user.money = 10;

    gm->AddMoney(25, "Quest Reward", true);  // no HUD yet: added at once
    EXPECT_EQ(gm->data.user.money, 35);
    EXPECT_TRUE(rewards->claims.empty());

    engine::GameObject* hud = engine::GameObject::Create("PlayScreen");
    hud->AddComponent<PlayScreen>();
    counter->heard.clear();
    const size_t reports = Reports().size();
    gm->AddMoney(40, "Claim Online Reward", true);
    // The balance stays at 35, since the whole amount went to the effect; adding it here as well
    // would pay it twice.
    EXPECT_EQ(gm->data.user.money, 35);  // the coins add it when they land
    ASSERT_EQ(rewards->claims.size(), 1u);
    // The label travels on as the claim's position.
    EXPECT_EQ(rewards->claims[0], std::make_pair(40, std::string("Claim Online Reward")));
    EXPECT_TRUE(counter->heard.empty());
    // Handing over a claim neither announces nor reports anything.
    EXPECT_EQ(Reports().size(), reports);

    gm->AddMoney(5, "Quest Reward", false);  // without the effect flag: at once
    // 35 plus 5; the 40 handed to the effect are still not included.
    EXPECT_EQ(gm->data.user.money, 40);
}

TEST_F(Money, EffectEarningWithoutARewardControllerIsAddedAtOnce) {
    // The opposite gap: the HUD exists but this test registers no controller, so the money must
    // not get lost.
    engine::GameObject::Create("PlayScreen")->AddComponent<PlayScreen>();
    gm->data.user.money = 0;
    gm->AddMoney(30, "Quest Reward", true);
    EXPECT_EQ(gm->data.user.money, 30);
}

TEST_F(Money, NothingIsSavedUntilTheNextLogout) {
    gm->data.user.money = 0;
    gm->AddMoney(60, "Quest Reward", false);
    // Memory holds 60 by now while the save still says 0; the pause below writes it.
    EXPECT_EQ(Database::LoadData()->user.money, 0);
    engine->SetApplicationPaused(true);
    EXPECT_EQ(Database::LoadData()->user.money, 60);
}

// Objects at namespace scope are built before the tests run from main, so the registrations take
// effect although they stand below the tests that use them.
const engine::TypeRegistration<MoneyCounter> counterType("MoneyCounter", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});
const engine::TypeRegistration<FakeRewards> rewardsType("FakeRewards", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});

}  // namespace
