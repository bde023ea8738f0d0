/*
 * Exercises the global event hub together with the Evm() and Cfg() shortcuts by which components
 * reach their managers. HubListener subscribes in OnEnable and unsubscribes in OnDisable, and
 * leaves what it saw during teardown in static fields, so a test can read them once the component
 * is gone. The Hub fixture writes two small scenes, starts the engine and lets tests record each
 * tick on both clocks. Static fields outlive a test, so a test that relies on a starting value
 * sets it first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLookup.h"
#include "engine/core/TypeRegistration.h"
#include "framework/config/ConfigManager.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameManager.h"
#include "support/EngineTestSupport.h"

// Listens to the hub the way every component of the game does.
class HubListener : public QzMonoBehaviour {
public:
    int heard = 0;
    int heardByCallback = 0;
    void OnEnable() override {
        Evm()->OnGameInited.AddListener(this, &HubListener::OnGameInited);
        // The callback is filed under its owner, because a lambda cannot be compared later;
        // RemoveListener(this) finds it by that owner alone.
        Evm()->onGameStart.AddListener(this, [this] { ++heardByCallback; });
    }
    // Whether the hub was there at the last disabling (-1: never disabled).
    inline static int disabledWithHub = -1;
    // What the shortcuts gave during the quit notice.
    inline static bool quitSawManagers = true;

    // True if either shortcut still gives a manager, so only two nulls record false.
    void OnApplicationQuit() override { quitSawManagers = Evm() || Cfg(); }
    void OnDisable() override {
        disabledWithHub = EventGlobalManager::HasInstance() ? 1 : 0;
        // Needed before Evm(), which gives null during a quit; going on without the hub would
        // dereference it.
        if (!EventGlobalManager::HasInstance()) return;
        Evm()->OnGameInited.RemoveListener(this, &HubListener::OnGameInited);
        Evm()->onGameStart.RemoveListener(this);
    }
    void OnGameInited() { ++heard; }
};

namespace {

const engine::TypeRegistration<HubListener> listenerType("HubListener", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});

class Hub : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    // Exact binary fractions, so scaled times add up without rounding.
    static constexpr double kFrame = 0.125;

    // The order in build.json sets the build index: "first" is 0 and holds a hub, "second" is 1
    // and has none. The assets are written before Start().
    void SetUp() override {
        assets.Write("scenes/build.json", R"({"scenes": ["first", "second"]})");
        assets.Write("scenes/first.json",
                     R"({"objects": [{"name": "Hub", "components": [{"type": "EventGlobalManager"}]}]})");
        assets.Write("scenes/second.json", R"({"objects": [{"name": "Ground"}]})");
        Start();
    }
    // The address of ticks serves as the listener's owner here, so an owner need not be a
    // component. Both clocks are read in the same callback, which keeps the two lists in step.
    void RecordTicks() {
        EventGlobalManager::Instance()->OnEverySecondTick.AddListener(&ticks, [this] {
            ticks.push_back(engine->clock().time());
            unscaledTicks.push_back(engine->clock().unscaledTime());
        });
    }

    std::vector<double> ticks;
    std::vector<double> unscaledTicks;
    testing_support::LogCapture quiet;
};

TEST_F(Hub, FirstTickOnTheFirstFrameThenEverySecondOfGameTimeFollowingTheTimeScale) {
    RecordTicks();
    engine->Run(2.5, kFrame);
    // The switch comes at 2.5 on both clocks. From there game time runs twice as fast, so game
    // second 3 falls 0.25 later at unscaled 2.75, and second 4 at 3.25.
    engine->clock().SetTimeScale(2.0);
    engine->Run(1.0, kFrame);
    EXPECT_EQ(ticks, (std::vector<double>{0.0, 1.0, 2.0, 3.0, 4.0}));
    // At double speed the game seconds pass in half the frame time.
    EXPECT_EQ(unscaledTicks, (std::vector<double>{0.0, 1.0, 2.0, 2.75, 3.25}));
}

TEST_F(Hub, TickStandsStillWhileGameTimeDoes) {
    RecordTicks();
    engine->Run(1.5, kFrame);
    engine->clock().SetTimeScale(0.0);
    engine->Run(5.0, kFrame);
    // The ticks at 0 and 1; five stopped seconds add none.
    EXPECT_EQ(ticks.size(), 2u);
    engine->clock().SetTimeScale(1.0);
    // Game time goes from 1.5 to 2.0, so the third tick shows that the half second gathered before
    // the stop was kept.
    engine->Run(0.5, kFrame);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(Hub, TickKeepsItsRhythmThroughASceneLoad) {
    engine->scenes().LoadSceneAsync(0);
    // The load finishes over later frames, so the engine is stepped until the scene is active.
    while (engine->scenes().activeScene().buildIndex != 0)
        engine->Step(kFrame);
    EventGlobalManager* hub = EventGlobalManager::Instance();
    // The name proves that this is the scene's own hub and not one made on demand by Instance().
    ASSERT_EQ(hub->gameObject()->name(), "Hub");
    RecordTicks();
    engine->Run(1.5, kFrame);
    engine->scenes().LoadSceneAsync(1);
    engine->Run(3.0, kFrame);
    ASSERT_EQ(engine->scenes().activeScene().buildIndex, 1);
    // The second scene has no hub, so the same pointer means the first one outlived its scene.
    EXPECT_EQ(EventGlobalManager::Instance(), hub);
    // The 4.5 recorded seconds must hold at least four ticks; without this check the loop below
    // could pass on an empty list.
    ASSERT_GE(ticks.size(), 4u);
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_DOUBLE_EQ(ticks[i] - ticks[i - 1], 1.0) << "tick " << i;
}

TEST_F(Hub, EventsExistBeforeTheHubsFirstFrame) {
    EventGlobalManager* hub = EventGlobalManager::Instance();
    int heard = 0;
    // No frame has been stepped yet. A false argument adds 100 and a true one 1, so the sum shows
    // which value arrived: 100 here plus 2 for the trophy makes 102.
    hub->OnMoneyChange.AddListener(&heard, [&](bool changed) { heard += changed ? 1 : 100; });
    hub->OnMoneyChange.Dispatch(false);
    hub->onUnlockDartTrophy.AddListener(&heard,
                                        [&](DartTrophyType trophy) { heard += static_cast<int>(trophy); });
    hub->onUnlockDartTrophy.Dispatch(DartTrophyType::Third);
    EXPECT_EQ(heard, 102);
}

TEST_F(Hub, ListenersOfDestroyedObjectsAreDroppedNeverCalled) {
    EventGlobalManager* hub = EventGlobalManager::Instance();
    HubListener* gone = engine::GameObject::Create("Gone")->AddComponent<HubListener>();
    HubListener* staying = engine::GameObject::Create("Staying")->AddComponent<HubListener>();
    // A destroyed object's listeners go even when its own clean-up never runs.
    int cleanups = 0;
    // OnDisable does not remove this listener, so only the hub's own dropping of dead owners can.
    // The lambda touches just the local counter, never the destroyed component.
    hub->onPlayerDead.AddListener(gone, [&cleanups] { ++cleanups; });
    engine::Object::DestroyImmediate(gone->gameObject());
    hub->OnGameInited.Dispatch();
    hub->onGameStart.Dispatch();
    hub->onPlayerDead.Dispatch();
    EXPECT_EQ(staying->heard, 1);
    EXPECT_EQ(staying->heardByCallback, 1);
    EXPECT_EQ(cleanups, 0);
    EXPECT_EQ(hub->OnGameInited.listenerCount(), 1);
    EXPECT_EQ(hub->onGameStart.listenerCount(), 1);
    EXPECT_EQ(hub->onPlayerDead.listenerCount(), 0);
}

TEST_F(Hub, ACallbackOwnedByAComponentIsNamedByItsOwner) {
    EventGlobalManager* hub = EventGlobalManager::Instance();
    HubListener* listener = engine::GameObject::Create("Listener")->AddComponent<HubListener>();
    // A different lambda is still a duplicate: within one event the owner is the identity, so a
    // second callback for the same owner is refused.
    EXPECT_FALSE(hub->onGameStart.AddListener(listener, [] {}));  // a duplicate of OnEnable's
    EXPECT_TRUE(hub->onGameStart.HasListener(static_cast<engine::Object*>(listener)));
    listener->SetEnabled(false);
    EXPECT_EQ(hub->onGameStart.listenerCount(), 0);
}

TEST_F(Hub, ComponentDisabledWhileQuittingWithTheHubGoneRemovesNothingAndRaisesNoError) {
    EventGlobalManager::Instance();  // made first, so it is torn down first
    engine::GameObject::Create("Listener")->AddComponent<HubListener>();
    engine->Run(0.5, kFrame);
    // Reset to "never disabled", so the 0 expected below can only come from this quit.
    HubListener::disabledWithHub = -1;
    // Opened just before the quit, so that the loop below turns each line logged by the teardown
    // into a failure with its text.
    testing_support::LogCapture log;
    engine->Quit();
    EXPECT_EQ(HubListener::disabledWithHub, 0);
    for (const auto& line : log.lines)
        ADD_FAILURE() << line.second;
}

TEST_F(Hub, ComponentDisabledAfterTheHubWentBringsNoHubBack) {
    HubListener* listener = engine::GameObject::Create("Listener")->AddComponent<HubListener>();
    engine::Object::DestroyImmediate(EventGlobalManager::Instance()->gameObject());
    testing_support::LogCapture log;
    listener->SetEnabled(false);
    EXPECT_EQ(HubListener::disabledWithHub, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Searched for directly, because asking Instance() could itself make the hub whose absence is
    // being checked.
    EXPECT_EQ(engine::FindObjectOfType<EventGlobalManager>(true), nullptr);
}

TEST_F(Hub, ShortcutsCacheTheManagersAndFetchAgainWhenGone) {
    HubListener* user = engine::GameObject::Create("User")->AddComponent<HubListener>();
    EventGlobalManager* hub = user->Evm();
    ConfigManager* cfg = user->Cfg();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(user->Evm(), hub);
    EXPECT_EQ(user->Cfg(), cfg);
    // Leaves the component's cached pointer stale, so the next Cfg() has to notice that and fetch
    // anew.
    engine::Object::DestroyImmediate(cfg->gameObject());
    ConfigManager* again = user->Cfg();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ConfigManager::Instance(), again);
}

TEST_F(Hub, ShortcutsGiveNothingWhileQuittingEvenWhenCached) {
    EventGlobalManager::Instance();
    ConfigManager::Instance();
    // Made after the managers, so it hears the quit notice after they have.
    HubListener* late = engine::GameObject::Create("Late")->AddComponent<HubListener>();
    // These two calls fill the caches, so that the quit is tested against cached pointers.
    ASSERT_NE(late->Evm(), nullptr);
    ASSERT_NE(late->Cfg(), nullptr);
    // Starts as true, so false proves that OnApplicationQuit ran and got null from both shortcuts.
    HubListener::quitSawManagers = true;
    engine->Quit();
    EXPECT_FALSE(HubListener::quitSawManagers);
}

}  // namespace
