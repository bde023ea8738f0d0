/*
 * Checks the services that the engine installs by default for analytics, ads, ad measurement and
 * remote config. Game code calls the static managers, which pass the calls to a backend that
 * records or logs them. The tests then read that record, the captured log, or both. The installed
 * services belong to one engine run, and starting again replaces them, so settings that choose a
 * service must be in place before Start.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/sdk/Reachability.h"
#include "framework/data/LevelWinRateData.h"
#include "framework/services/AdManager.h"
#include "framework/services/AdMeasurement.h"
#include "framework/services/AnalyticManager.h"
#include "framework/services/GameServices.h"
#include "framework/services/RecordingAdMeasurement.h"
#include "framework/services/RecordingAnalytics.h"
#include "framework/services/RemoteConfigManager.h"
#include "framework/services/StandInAds.h"
#include "support/EngineTestSupport.h"

namespace {

class ServiceDefaults : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
    // The cast to a reference throws if another backend is installed, so a test cannot silently
    // read the wrong record.
    RecordingAnalytics& Analytics() { return dynamic_cast<RecordingAnalytics&>(AnalyticManager::Backend()); }
    int CountOf(const std::string& text) const {
        int n = 0;
        // The result of each comparison adds 0 or 1, so a line that contains the text twice still
        // counts once.
        for (const auto& line : log.lines)
            n += line.second.find(text) != std::string::npos;
        return n;
    }
    // As a member it exists before SetUp runs, so it also captures what starting the engine logs.
    testing_support::LogCapture log;
};

TEST_F(ServiceDefaults, AnalyticsReportsAreLoggedAndKept) {
    AnalyticManager::LogEarnCurrency(Currency::Money, 50, "Quest Reward");
    AnalyticManager::LogSpendCurrency(Currency::Money, 30, "GachaSpin");
    ASSERT_EQ(Analytics().reports().size(), 2u);
    EXPECT_EQ(Analytics().reports()[0].event, "earn_currency");
    EXPECT_EQ(Analytics().reports()[1].position, "GachaSpin");
    EXPECT_TRUE(log.Contains("analytics: earn 50 Money (Quest Reward)"));
    EXPECT_TRUE(log.Contains("analytics: spend 30 Money (GachaSpin)"));
}

TEST_F(ServiceDefaults, ObjectAndNpcInteractionsAreSelectContentAndNpcEvents) {
    AnalyticManager::LogObjectInteract("Bench");
    // An empty name is dropped. That is why five calls leave four reports below, and why the
    // pickup follows directly at index 1.
    AnalyticManager::LogObjectInteract("");
    AnalyticManager::LogObjectPickUp("Ball");
    AnalyticManager::LogObjectThrow("Ball");
    AnalyticManager::LogNpcQuorbToolInteract("Visitor 3", "FreezeGun");
    const auto& reports = Analytics().reports();
    ASSERT_EQ(reports.size(), 4u);
    const char* types[] = {"interact", "pickup", "throw"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reports[i].event, "select_content");
        EXPECT_EQ(reports[i].contentType, types[i]);
    }
    EXPECT_EQ(reports[0].contentId, "Bench");
    EXPECT_EQ(reports[3].event, "tarvik_npc_interact");
    EXPECT_EQ(reports[3].contentType, "quorb_tool");
    EXPECT_EQ(reports[3].itemId, "FreezeGun");
    EXPECT_TRUE(log.Contains("analytics: select content pickup Ball"));
}

TEST_F(ServiceDefaults, FirstWinRateIsReportedOncePerLevel) {
    struct Case {
        int playCount;
        double rate;
    };
    // The rate is one win divided by the plays: 4 plays give 0.25 and 1 play gives 1.0. A count of
    // 0 also gives 1.0, which avoids a division by zero.
    for (const Case& c : {Case{4, 0.25}, Case{1, 1.0}, Case{0, 1.0}}) {
        LevelWinRateData record;
        record.playCount = c.playCount;
        // Reports pile up across the cases, so each case checks the growth and not the total.
        const size_t before = Analytics().reports().size();
        record.TryTrackWinRate(3, GameMode::Normal);
        // The first call sets winRateTracked on the record, and that flag makes this repeat do
        // nothing.
        record.TryTrackWinRate(3, GameMode::Normal);
        ASSERT_EQ(Analytics().reports().size(), before + 1);
        EXPECT_TRUE(record.winRateTracked);
        EXPECT_EQ(Analytics().reports().back().event, "first_win_rate");
        EXPECT_DOUBLE_EQ(Analytics().reports().back().volume, c.rate) << c.playCount;
        EXPECT_EQ(Analytics().reports().back().level, 3);
    }
}

TEST_F(ServiceDefaults, StartingTheServicesStartsTheRemoteConfigWithItsDefaults) {
    // The manager does not exist until the services start, so the later check shows that Init
    // created it.
    EXPECT_FALSE(RemoteConfigManager::HasInstance());
    GameServices::Init();
    // A repeated Init must have no effect. The log check at the end would find two start lines if
    // it ran again.
    GameServices::Init();
    EXPECT_TRUE(RemoteConfigManager::HasInstance());
    EXPECT_TRUE(RemoteConfigManager::shouldShowAds());
    EXPECT_FLOAT_EQ(RemoteConfigManager::timeToShowBeastShift(), 120.0f);
    EXPECT_FLOAT_EQ(RemoteConfigManager::timeToShowPee(), 35.0f);
    EXPECT_EQ(CountOf("remote config: started"), 1);
}

TEST_F(ServiceDefaults, InstantAdsShowTheFirstAdAtInitAndPayRewardsAtOnce) {
    EXPECT_FALSE(AdManager::showedFirstOpenAd());
    AdManager::Init();
    EXPECT_TRUE(AdManager::showedFirstOpenAd());
    // Every callback appends its own word, so one string shows both that each ran once and in
    // which order. It is complete right after the call because no frame is needed.
    std::string order;
    EXPECT_TRUE(AdManager::ShowRewardedAds(
        "RechargePee", [&] { order += "reward "; }, "", [&] { order += "start "; },
        [&] { order += "finish"; }));
    EXPECT_EQ(order, "start reward finish");
}

TEST_F(ServiceDefaults, DisabledAdsRefuseRewardsWithTheToastOnlyWhileOnline) {
    struct Case {
        engine::NetworkReachability network;
        bool toast;  // offline, the no-internet popup is asked for instead
    };
    for (const Case& c : {Case{engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
                          Case{engine::NetworkReachability::NotReachable, false}}) {
        // Each case installs a new disabled service, so nothing from the previous case is left in
        // it.
        AdManager::Install(std::make_unique<StandInAds>(StandInAds::Mode::Disabled));
        AdManager::Init();
        EXPECT_TRUE(AdManager::showedFirstOpenAd());  // nothing to wait for
        engine::Reachability::Set(c.network);
        bool rewarded = false;
        // The first case does show the toast. Without this, its line would still be found in the
        // second case, where no toast may appear.
        log.lines.clear();
        EXPECT_FALSE(AdManager::ShowRewardedAds("BeastShift", [&] { rewarded = true; }));
        // The return value alone is not enough: a refused request must not pay the reward either.
        EXPECT_FALSE(rewarded);
        EXPECT_EQ(log.Contains("toast: No reward video available! Try again later. (3 s)"), c.toast);
    }
}

TEST_F(ServiceDefaults, AdsModeComesFromThePlatformSettings) {
    assets.Write("project/platform.json", R"({"ads": "disabled"})");
    // SetUp has already started an engine with the default mode. The mode is chosen at start, so
    // the new settings need a new engine.
    engine.reset();
    Start();
    EXPECT_EQ(dynamic_cast<StandInAds&>(AdManager::Service()).mode(), StandInAds::Mode::Disabled);
}

TEST_F(ServiceDefaults, AdMeasurementHearsThatAdsAreRemoved) {
    AdMeasurement::SetAdsRemovedByPurchase();
    EXPECT_TRUE(dynamic_cast<RecordingAdMeasurement&>(AdMeasurement::Service()).adsRemoved());
    EXPECT_TRUE(log.Contains("ad measurement: ads removed for this session"));
}

TEST_F(ServiceDefaults, EachRunStartsWithFreshDefaults) {
    AnalyticManager::LogEarnCurrency(Currency::Money, 1, "x");
    AdManager::Init();
    // Both kinds of state have to disappear here: the reports held by the backend and the first-ad
    // flag read through a static call.
    engine.reset();
    Start();
    EXPECT_TRUE(Analytics().reports().empty());
    EXPECT_FALSE(AdManager::showedFirstOpenAd());
}

}  // namespace
