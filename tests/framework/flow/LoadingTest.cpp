#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MemoryHooks.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/LoadingManager.h"
#include "framework/services/AdManager.h"
#include "framework/services/IRemoteConfig.h"
#include "framework/services/RemoteConfigManager.h"
#include "framework/services/StandInAds.h"
#include "framework/ui/GUIManager.h"
#include "support/EngineTestSupport.h"

namespace {

// Only shouldShowAds() matters to these tests; the two times are fixed values that no check here
// reads.
class AdsSwitchedOff : public IRemoteConfig {
public:
    void Start() override {}
    bool shouldShowAds() const override { return false; }
    float timeToShowBeastShift() const override { return 120.0f; }
    float timeToShowPee() const override { return 35.0f; }
};

// Frames of a quarter second, so the seconds add up exactly.
constexpr double kFrame = 0.25;

class Loading : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    // Also called by tests that loop over cases, after engine.reset(), so it must put both
    // recorded times back to -1 itself.
    void SetUp() override {
        assets.Write("scenes/build.json", R"({"scenes": ["logo", "splash", "gameplay"]})");
        assets.Write("scenes/logo.json", R"({"objects": []})");
        assets.Write("scenes/splash.json", R"({"objects": []})");
        assets.Write("scenes/gameplay.json", R"({"objects": [{"name": "Ground"}]})");
        activatedAt = -1.0;
        finishedAt = -1.0;
        Start();
        engine->Step(kFrame);  // the first frame has no delta: time stays 0
        engine->scenes().AddSceneLoadedListener([this](const engine::Scene& scene) {
            if (scene.buildIndex == 2) activatedAt = engine->clock().time();
        });
        // Registered before any load begins, under the address of finishedAt as its owner.
        EventGlobalManager::Instance()->OnFinishLoadScene.AddListener(
            &finishedAt, [this] { finishedAt = engine->clock().time(); });
    }
    void Load(LoadingManager::Action action = {}) {
        LoadingManager::Instance()->LoadScene(SceneIndex::Gameplay, std::move(action), false);
    }
    // The cast to a reference throws if another ad service is installed, so a wrong set-up fails
    // at once.
    StandInAds& Ads() { return dynamic_cast<StandInAds&>(AdManager::Service()); }

    // Negative means that it has not happened yet; game time itself starts at 0.
    double activatedAt = -1.0;
    double finishedAt = -1.0;
    testing_support::LogCapture quiet;
};

TEST_F(Loading, ActivationWaitsForTheFirstAdOnlyWhileAdsAreEnabled) {
    struct Case {
        const char* name;
        bool adsEnabled;
        double adShownAfter;  // game time after which the ad stack reports the ad; < 0: never
        double activation;
    };
    // The scene becomes active one frame after the wait ends. An ad reported once the clock reads
    // 3.0 is seen in the 3.25 frame and gives 3.5; the time limit passes at 6.25 and gives 6.5.
    const Case cases[] = {
        {"ads off: at the first frame after 0.9", false, -1.0, 1.25},
        {"ad shown before the load reached 0.9", true, 0.5, 1.25},
        {"ad shown while the load holds at 0.9", true, 3.0, 3.5},
        // 0.25 s a frame: exactly 6 s is not enough, the next frame's 6.25 s is
        {"ad never shown: first frame after more than 6 s", true, -1.0, 6.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        SetUp();
        // Installed after SetUp() has started the engine and before the load, whose wait depends
        // on the switch.
        if (!c.adsEnabled) {
            RemoteConfigManager::Install(std::make_unique<AdsSwitchedOff>());
            RemoteConfigManager::Start();
        }
        Load();
        // The limit of 20 game seconds turns a load that never activates into a failed check
        // instead of an endless loop.
        while (activatedAt < 0.0 && engine->clock().time() < 20.0) {
            engine->Step(kFrame);
            // Reported after the step, so the loader can react in the next frame at the earliest.
            if (c.adShownAfter >= 0.0 && engine->clock().time() >= c.adShownAfter)
                Ads().SetShowedFirstOpenAd(true);
        }
        EXPECT_DOUBLE_EQ(activatedAt, c.activation);
    }
}

TEST_F(Loading, AfterActivationMemoryIsCleanedTheBarFillsAndTheSceneActionRunsHalfASecondLater) {
    // Opens the ad wait beforehand, so the times below depend on the load alone.
    Ads().SetShowedFirstOpenAd(true);
    // The counters are static, so the checks compare with the values from before the load.
    const int collects = engine::MemoryHooks::collectCount();
    const int unloads = engine::MemoryHooks::unloadCount();
    double actionAt = -1.0;
    bool actionSawFinish = false;
    Load([&] {
        actionAt = engine->clock().time();
        // The action and the finish event share the time 1.75, so times cannot tell their order;
        // this flag shows that the event came first.
        actionSawFinish = finishedAt >= 0.0;
    });
    GUIManager::Instance()->Init();
    UILoading* view = GUIManager::Instance()->loadingView.get();
    engine->Run(3.0, kFrame);
    EXPECT_DOUBLE_EQ(activatedAt, 1.25);
    // Half a second after the activation at 1.25.
    EXPECT_DOUBLE_EQ(finishedAt, 1.75);
    EXPECT_DOUBLE_EQ(actionAt, 1.75);
    EXPECT_TRUE(actionSawFinish);
    EXPECT_EQ(engine::MemoryHooks::collectCount(), collects + 1);
    EXPECT_EQ(engine::MemoryHooks::unloadCount(), unloads + 1);
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->value(), 1.0f);
}

TEST_F(Loading, StartShowsTheLoadingViewAndFinishHidesIt) {
    Ads().SetShowedFirstOpenAd(true);
    GUIManager::Instance()->Init();
    UILoading* view = GUIManager::Instance()->loadingView.get();
    // Puts the bar at a value other than 0, so the 0 read after Load() proves a reset.
    view->Progress(0.7f, 0.0f);
    Load();
    // Checked without stepping a frame: LoadScene shows the view before it returns.
    EXPECT_TRUE(view->shown());
    EXPECT_FLOAT_EQ(view->value(), 0.0f);  // the bar starts from empty
    engine->Run(3.0, kFrame);
    EXPECT_FALSE(view->shown());
}

TEST_F(Loading, SceneActionRegistrationRules) {
    struct Case {
        const char* name;
        bool secondHasAction;
        bool overrideNullAction;
        int expected;  // which action is registered afterwards: 0 none, 1 the first, 2 the second
    };
    const Case cases[] = {
        {"an absent action keeps the earlier one", false, false, 1},
        {"an absent action with override clears it", false, true, 0},
        {"a new action replaces the earlier one", true, false, 2},
        {"a new action with override replaces it too", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        SetUp();
        LoadingManager* loading = LoadingManager::Instance();
        int ran = 0;
        // The first action comes in through SetSceneAction, the second through LoadScene, and both
        // go to the same slot for the scene.
        loading->SetSceneAction(SceneIndex::Gameplay, [&] { ran = 1; });
        // Stays empty unless the case has a second action; an empty one clears the slot only when
        // the override flag is set.
        LoadingManager::Action second;
        if (c.secondHasAction) second = [&] { ran = 2; };
        loading->LoadScene(SceneIndex::Gameplay, second, c.overrideNullAction);
        Ads().SetShowedFirstOpenAd(true);
        engine->Run(3.0, kFrame);
        EXPECT_EQ(ran, c.expected);
        // Read after the load is over, so it also shows that running an action does not unregister
        // it.
        EXPECT_EQ(static_cast<bool>(loading->SceneAction(SceneIndex::Gameplay)), c.expected != 0);
    }
}

TEST_F(Loading, ManagerIsMadeOnFirstUseAndOutlivesTheSceneItLoads) {
    LoadingManager* loading = LoadingManager::Instance();
    ASSERT_NE(loading, nullptr);
    // The prefix marks a manager made on demand, as none of the fixture's scenes contains one.
    EXPECT_EQ(loading->gameObject()->name(), "(singleton) LoadingManager");
    Ads().SetShowedFirstOpenAd(true);
    Load();
    engine->Run(3.0, kFrame);
    EXPECT_EQ(engine->scenes().activeScene().buildIndex, 2);
    EXPECT_EQ(LoadingManager::Instance(), loading);
}

}  // namespace
