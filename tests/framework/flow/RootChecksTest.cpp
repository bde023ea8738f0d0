/*
 * Checks the questions the game root answers for others, whether ads are enabled and whether there
 * is a network, and how it applies haptics and ad removal after the boot. It also times the logo
 * scene and checks the device score that picks the quality tier. The order matters in the ad
 * tests: the remote configuration is installed and started before the splash scene brings up the
 * root.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ObjectLookup.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/Reachability.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameFlowFixture.h"
#include "framework/quality/QualityDetector.h"
#include "framework/services/AdMeasurement.h"
#include "framework/services/IRemoteConfig.h"
#include "framework/services/RecordingAdMeasurement.h"
#include "framework/services/RemoteConfigManager.h"

namespace {

// A remote configuration whose ad switch the test chooses; no check here reads the two times.
class AdsSwitch : public IRemoteConfig {
public:
    explicit AdsSwitch(bool on) : _on(on) {}
    void Start() override {}
    bool shouldShowAds() const override { return _on; }
    float timeToShowBeastShift() const override { return 120.0f; }
    float timeToShowPee() const override { return 35.0f; }

private:
    bool _on;
};

class RootChecks : public GameFlowFixture {};

TEST_F(RootChecks, AdsAreEnabledUnlessSwitchedOffRemotelyOrBoughtAway) {
    struct Case {
        const char* name;
        bool remoteStarted;
        bool remoteOn;
        bool purchasedNoAds;
        bool enabled;
    };
    // Ads need both conditions, the remote switch on and no purchase; either one alone turns them
    // off.
    const Case cases[] = {
        {"remote switch on", true, true, false, true},
        {"remote switch off", true, false, false, false},
        {"no-ads bought", true, true, true, false},
        {"remote switch off and no-ads bought", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        EXPECT_TRUE(GameManager::EnableAds());  // also before the save is loaded
        RemoteConfigManager::Install(std::make_unique<AdsSwitch>(c.remoteOn));
        // Holds even for the cases with the switch off, because an installed configuration that
        // was not started is not asked yet.
        EXPECT_TRUE(GameManager::EnableAds());  // the remote value counts once the services started it
        if (c.remoteStarted) RemoteConfigManager::Start();
        BootSplash();
        // Changed in the live data after the boot, so EnableAds() must look at the current value
        // when called.
        GameManager::Instance()->data.user.purchasedNoAds = c.purchasedNoAds;
        EXPECT_EQ(GameManager::EnableAds(), c.enabled);
        engine->Quit();
        // Every case starts its own engine. After the last one the pointer is null, which the
        // fixture's TearDown allows for.
        engine.reset();
    }
}

TEST_F(RootChecks, WithAdsOffTheAdMeasurementHearsOnTheFirstFrame) {
    Start();
    RemoteConfigManager::Install(std::make_unique<AdsSwitch>(false));
    RemoteConfigManager::Start();
    BootSplash();
    engine->Step(1.0 / 60.0);
    EXPECT_TRUE(dynamic_cast<RecordingAdMeasurement&>(AdMeasurement::Service()).adsRemoved());
}

TEST_F(RootChecks, NetworkIsAvailableUnlessThePlatformReportsNone) {
    Start();
    EXPECT_TRUE(GameManager::NetworkAvailable());
    // Mobile data counts as a network; only NotReachable gives false.
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(GameManager::NetworkAvailable());
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(GameManager::NetworkAvailable());
}

TEST_F(RootChecks, SettingsEventSwitchesHapticsFromTheSave) {
    Start();
    BootSplash();
    engine->Step(1.0 / 60.0);  // the first frame applies the settings
    EXPECT_TRUE(engine::Haptics::hapticsActive());
    GameManager::Instance()->data.setting.haptic = false;
    // The event makes the root read the changed setting and pass it on to the haptics.
    EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
    EXPECT_FALSE(engine::Haptics::hapticsActive());
}

TEST_F(RootChecks, LogoWaitsHalfASecondOfUnscaledTimeThenLoadsTheSplash) {
    Launch();
    ASSERT_TRUE(RunUntilScene(0, 10, 0.1));
    engine->clock().SetTimeScale(0.0);  // a stopped game clock does not hold the logo
    const double shown = engine->clock().unscaledTime();
    // Loops on unscaled time, as game time stands still; the limit of 5 keeps a logo that never
    // leaves from hanging the test.
    while (engine->scenes().activeScene().buildIndex != 1 && engine->clock().unscaledTime() < 5.0)
        engine->Step(0.05);
    ASSERT_EQ(engine->scenes().activeScene().buildIndex, 1);
    const double waited = engine->clock().unscaledTime() - shown;
    EXPECT_GE(waited, 0.5);
    // The upper bound is 0.75: the half second plus five frames of 0.05.
    EXPECT_LT(waited, 0.5 + 5 * 0.05);  // plus the frames of the load itself
    engine->clock().SetTimeScale(1.0);
}

// Needs no engine, since score and tier depend only on the values passed in.
TEST(QualityDetector, DeviceScoreChoosesTheTierOnce) {
    struct Case {
        DeviceSpecs device;
        int score;
        bool high;
    };
    // The high tier begins at 8: going from 8 to 6 in the third value alone lowers the score from
    // 8 to 7 and loses the tier. The last two rows sit on either side of the lower limits, where
    // values just below them score 0 instead of 5.
    const Case cases[] = {
        {{6144, 2048, 8, 50, true}, 10, true},  {{4096, 2048, 8, 50, false}, 8, true},
        {{4096, 2048, 6, 50, false}, 7, false}, {{3071, 1023, 5, 39, false}, 0, false},
        {{3072, 1024, 6, 40, true}, 5, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QualityDetector::Score(c.device), c.score);
        GameData::SettingData setting;
        QualityDetector::TryDetectQualityLevel(setting, c.device);
        EXPECT_EQ(setting.isHighQuality, c.high);
        EXPECT_TRUE(setting.isQualityLevelDetected);
        // The second call offers the device that scores 10, so a low tier would turn high if the
        // detected flag did not stop it.
        QualityDetector::TryDetectQualityLevel(setting, {6144, 2048, 8, 50, true});
        EXPECT_EQ(setting.isHighQuality, c.high);  // never scored again
    }
}

}  // namespace
