/*
 * Tests events that hold two kinds of receivers: calls wired up as data, which name a method on a
 * target, and listeners added from code. Invoke runs the wired calls first and then the listeners
 * in the order they were added. The Lamp component notes each call it receives, so both order and
 * arguments can be compared.
 */
#include "engine/core/SceneEvent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/TypeRegistration.h"
#include "support/EngineTestSupport.h"

namespace {

class Lamp : public engine::MonoBehaviour {
public:
    std::vector<std::string> calls;
    void Toggle() { calls.push_back("Toggle"); }
    // The cast to int drops the decimals, so 3.0 is noted as "SetLevel 3" rather than "SetLevel
    // 3.000000".
    void SetLevel(float v) { calls.push_back("SetLevel " + std::to_string(static_cast<int>(v))); }
};

// Wired calls find their method by these names, so an unregistered method cannot be reached.
const engine::TypeRegistration<Lamp> registration("SceneEventLamp", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Method("Toggle", &Lamp::Toggle).Method("SetLevel", &Lamp::SetLevel);
});

class SceneEvents : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(SceneEvents, WiredCallsRunFirstThenListenersInOrder) {
    Lamp* lamp = engine::GameObject::Create("Lamp")->AddComponent<Lamp>();
    engine::SceneEvent<float> changed;
    // The last value chooses the argument: false passes the stored 3, true passes on what Invoke
    // was given, here 7.
    changed.AddPersistentCall({lamp, "", "SetLevel", 3.0f, false});
    // The target is the object this time, and the method is found on its Lamp component.
    changed.AddPersistentCall({lamp->gameObject(), "", "SetLevel", {}, true});
    std::vector<std::string> order;
    changed.AddListener([&](float) { order.push_back("first"); });
    changed.AddListener([&](float) { order.push_back("second"); });
    changed.Invoke(7.0f);
    EXPECT_EQ(lamp->calls, (std::vector<std::string>{"SetLevel 3", "SetLevel 7"}));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

// A listener removed during a run is skipped if its turn has not come, and one added during a run
// waits for the next Invoke.
TEST_F(SceneEvents, ListenersChangedDuringARunFollowTheSnapshotRules) {
    engine::SceneEvent<> event;
    std::vector<std::string> order;
    // Declared first because the listener below captures it by reference; its real id is known
    // only after the later AddListener.
    engine::SceneEventBase::ListenerId second = 0;
    event.AddListener([&] {
        order.push_back("a");
        event.RemoveListener(second);
        event.AddListener([&] { order.push_back("late"); });
    });
    second = event.AddListener([&] { order.push_back("b"); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
}

TEST_F(SceneEvents, ListenerOfADestroyedOwnerIsDropped) {
    engine::GameObject* owner = engine::GameObject::Create("Owner");
    engine::SceneEvent<> event;
    int calls = 0;
    event.AddListener([&] { ++calls; }, owner);
    // Destroyed at once rather than at the end of the frame, so the owner is already gone when
    // Invoke runs.
    engine::Object::DestroyImmediate(owner);
    event.Invoke();
    EXPECT_EQ(calls, 0);
    // The entry is removed as well, not merely skipped.
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(SceneEvents, MissingMethodIsReportedAndTheRestRun) {
    Lamp* lamp = engine::GameObject::Create("Lamp")->AddComponent<Lamp>();
    engine::SceneEvent<> event;
    event.AddPersistentCall({lamp, "", "Explode", {}, false});
    event.AddPersistentCall({lamp, "", "Toggle", {}, false});
    testing_support::LogCapture log;
    event.Invoke();
    EXPECT_TRUE(log.Contains("has no method Explode"));
    EXPECT_EQ(lamp->calls, (std::vector<std::string>{"Toggle"}));
}

// The first entry has no method, so it is reported as calls[0] and left out, while the second is
// still read.
TEST_F(SceneEvents, MalformedCallInDataIsReportedWithItsPlace) {
    engine::SceneEvent<> event;
    engine::ReadContext context;
    // Messages begin with this name.
    context.file = "scenes/park.json";
    testing_support::LogCapture log;
    engine::FieldCodec<engine::SceneEvent<>>::Read(
        nlohmann::json::parse(R"([{"argument": 1}, {"method": "Toggle"}])"), event, context);
    EXPECT_TRUE(log.Contains("scenes/park.json: calls[0]: a call needs a \"method\""));
    ASSERT_EQ(event.persistentCalls().size(), 1u);
    EXPECT_EQ(event.persistentCalls()[0].method, "Toggle");
}

TEST_F(SceneEvents, GameObjectTargetCanBeSwitchedOnAndOff) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::SceneEvent<> event;
    // SetActive works on the object itself, with no component or registration in this test; the
    // stored argument is the first false.
    event.AddPersistentCall({panel, "", "SetActive", false, false});
    event.Invoke();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
