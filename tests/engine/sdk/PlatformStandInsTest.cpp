/*
 * Runs the reachability setting, the haptics record and the owner-bound relay against a live test
 * engine. The fixture's Start() brings the engine up, so a test that depends on
 * project/platform.json writes that file first. Reachability and haptics are reached through
 * static calls, while the relay is a local object whose listeners are tied to components in the
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/async/Relay.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/Reachability.h"
#include "support/EngineTestSupport.h"

namespace {

class PlatformStandIns : public ::testing::Test, protected testing_support::EngineFixture {};

TEST_F(PlatformStandIns, ReachabilityDefaultsToLanFollowsTheSettingAndCanBeSet) {
    struct Case {
        const char* file;
        engine::NetworkReachability expected;
        // Error lines expected during startup: an unknown word or a non-string value falls back to
        // LAN and logs one, while a missing file falls back silently.
        int errors;
    };
    const Case cases[] = {
        {nullptr, engine::NetworkReachability::ReachableViaLocalAreaNetwork, 0},
        {R"({"reachability": "none"})", engine::NetworkReachability::NotReachable, 0},
        {R"({"reachability": "carrier"})", engine::NetworkReachability::ReachableViaCarrierDataNetwork, 0},
        {R"({"reachability": "wifi"})", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 1},
        {R"({"reachability": 3})", engine::NetworkReachability::ReachableViaLocalAreaNetwork, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        // The row without a file must stay first, since files written by earlier rows remain on
        // disk.
        if (c.file) assets.Write("project/platform.json", c.file);
        // Capture begins before the restart, so errors logged while the engine starts are counted
        // for this row alone.
        testing_support::LogCapture log;
        engine.reset();
        Start();
        EXPECT_EQ(engine::Reachability::internetReachability(), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    }
    // The last row left LAN in force, so NotReachable here can come only from Set.
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(engine::Reachability::internetReachability(), engine::NetworkReachability::NotReachable);
}

TEST_F(PlatformStandIns, HapticsRecordWhatPlaysAndNothingWhileSwitchedOff) {
    Start();
    EXPECT_TRUE(engine::Haptics::hapticsActive());
    engine::Haptics::PlayPreset(engine::HapticPreset::RigidImpact);
    engine::Haptics::SetHapticsActive(false);
    engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
    engine::Haptics::PlayConstant(0.5f, 0.2f, 0.1f);
    engine::Haptics::SetHapticsActive(true);
    engine::Haptics::PlayConstant(0.5f, 0.2f, 0.1f);
    const auto& played = engine::Haptics::played();
    // Four plays were requested and the two made while inactive are dropped, not queued for later.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played[0].constant);
    EXPECT_EQ(played[0].preset, engine::HapticPreset::RigidImpact);
    EXPECT_TRUE(played[1].constant);
    EXPECT_FLOAT_EQ(played[1].amplitude, 0.5f);
    EXPECT_FLOAT_EQ(played[1].duration, 0.1f);
}

TEST_F(PlatformStandIns, RelayCallbackOwnedByAnObjectGoesWithIt) {
    Start();
    engine::Relay<int> relay;
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    auto* component = owner->AddComponent<engine::MonoBehaviour>();
    int heard = 0;
    EXPECT_TRUE(relay.AddListener(component, [&](int v) { heard += v; }));
    // Had the refused callback been stored, the dispatch below would give 101 instead of 1.
    EXPECT_FALSE(relay.AddListener(component, [&](int v) { heard += 100 * v; }));  // one per owner
    relay.Dispatch(1);
    EXPECT_EQ(heard, 1);
    engine::Object::DestroyImmediate(owner);
    relay.Dispatch(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(relay.listenerCount(), 0);

    auto* next = engine::GameObject::Create("Next")->AddComponent<engine::MonoBehaviour>();
    EXPECT_TRUE(relay.AddOnce(next, [&](int v) { heard += v; }));
    relay.Dispatch(5);
    relay.Dispatch(5);
    // 1 from before plus a single 5; a second run of the once-listener would make it 11.
    EXPECT_EQ(heard, 6);
    // Accepted for the same owner because the once-listener gave up its place after firing.
    EXPECT_TRUE(relay.AddListener(next, [&](int v) { heard += v; }));
    relay.RemoveListener(next);
    relay.Dispatch(5);
    EXPECT_EQ(heard, 6);
}

}  // namespace
