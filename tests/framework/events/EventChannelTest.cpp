/*
 * Checks event channels: shared assets that pass a raised value to the listeners registered on
 * them. A listener component registers when it becomes enabled on an active object and leaves when
 * it is disabled, deactivated or destroyed, so most tests steer delivery through those states.
 * Each listener then invokes its onEventRaised, which holds code callbacks or calls wired in scene
 * data. The results are read from `heard` for code callbacks and from a Recorder for wired ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/TypeRegistration.h"
#include "framework/events/BoolEvent.h"
#include "framework/events/BoolEventListener.h"
#include "framework/events/IntEvent.h"
#include "framework/events/IntEventListener.h"
#include "framework/events/StringEvent.h"
#include "framework/events/StringEventListener.h"
#include "framework/events/VoidEvent.h"
#include "framework/events/VoidEventListener.h"
#include "support/EngineTestSupport.h"

namespace {

// Records what its wired calls receive.
class Recorder : public engine::MonoBehaviour {
public:
    std::vector<int> numbers;
    int pings = 0;
    void Take(int value) { numbers.push_back(value); }
    void Ping() { ++pings; }
};
// Scene text finds the component by the name "ChannelRecorder", and wired calls find Take and Ping
// by the names given here. Without these entries the scene test could not reach them.
const engine::TypeRegistration<Recorder> recorderRegistration("ChannelRecorder", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Method("Take", &Recorder::Take).Method("Ping", &Recorder::Ping);
});

class EventChannels : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
        // engine's assets own the channel from then on and `score` only borrows it.
        auto channel = std::make_unique<IntEvent>();
        score = channel.get();
        engine->assets().Add("Score", std::move(channel));
    }

    // A listener on `channel` whose code listener writes its name and the value into `heard`.
    IntEventListener* Listener(const std::string& name, IntEvent* channel) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Adding the component to an active object would enable it at once, before it has a
        // channel, and it would be skipped with a warning. Kept inactive, it registers on the
        // SetActive(true) below with everything in place.
        go->SetActive(false);
        auto* listener = go->AddComponent<IntEventListener>();
        listener->eventChannel = channel;
        listener->onEventRaised.AddListener(
            [this, name](int v) { heard.push_back(name + std::to_string(v)); });
        go->SetActive(true);
        return listener;
    }

    IntEvent* score = nullptr;
    std::vector<std::string> heard;
};

TEST_F(EventChannels, ListenersHearInRegistrationOrderAndReEnablingMovesToTheEnd) {
    IntEventListener* a = Listener("A", score);
    IntEventListener* b = Listener("B", score);
    score->RaiseEvent(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"A1", "B1"}));

    heard.clear();
    // Toggling B, already last, leaves the order A, B. Toggling A then moves it behind B, which
    // gives B, A.
    b->SetEnabled(false);
    b->SetEnabled(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    score->RaiseEvent(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"B2", "A2"}));
}

TEST_F(EventChannels, DisabledOrInactiveListenersHearNothingAndRegisterOnce) {
    IntEventListener* a = Listener("A", score);
    IntEventListener* b = Listener("B", score);
    // One listener is disabled as a component, the other through its object; either way it leaves
    // the channel, so the count is 0.
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    score->RaiseEvent(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(score->listenerCount(), 0);

    a->SetEnabled(true);
    // Enabling has already registered A, so this second call must not add it again, or A would
    // hear each raise twice. Unregistering B, which is not on the list, changes nothing.
    score->Register(a);
    EXPECT_EQ(score->listenerCount(), 1);
    score->Unregister(b);
    score->RaiseEvent(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"A4"}));

    // Destruction has to unregister the listener by itself, or the channel would keep a pointer to
    // a dead component and call it on the next raise.
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(score->listenerCount(), 0);
    score->RaiseEvent(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"A4"}));
}

TEST_F(EventChannels, ARaiseWalksASnapshotWhileListenersComeAndGo) {
    IntEventListener* a = Listener("A", score);
    IntEventListener* b = Listener("B", score);
    IntEventListener* c = Listener("C", score);
    IntEventListener* late = nullptr;
    // A turns B off and brings a new listener in while the raise runs.
    a->onEventRaised.AddListener([&](int) {
        // Runs again on every raise; disabling B twice does no harm, and the check on `late` keeps
        // the new listener to one.
        b->SetEnabled(false);
        if (!late) late = Listener("L", score);
    });
    // The walk covers A, B and C as they stood at the start. B is switched off before its turn and
    // is passed over; L joined too late and first hears the second raise.
    score->RaiseEvent(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"A1", "C1"}));

    heard.clear();
    score->RaiseEvent(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"A2", "C2", "L2"}));

    // A listener that destroys the next one mid-raise.
    heard.clear();
    // C runs before L, so L is destroyed while the snapshot still lists it. The raise must notice
    // that it has gone before calling it.
    c->onEventRaised.AddListener([&](int) { engine::Object::DestroyImmediate(late->gameObject()); });
    score->RaiseEvent(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"A3", "C3"}));
}

TEST_F(EventChannels, ChannelsOfTheSameTypeStayApart) {
    auto other = std::make_unique<IntEvent>();
    IntEvent* lives = other.get();
    engine->assets().Add("Lives", std::move(other));
    Listener("S", score);
    Listener("L", lives);
    // Delivery depends on the channel object, not its type: each raise adds one entry, and `heard`
    // is not cleared in between to show it.
    lives->RaiseEvent(9);
    EXPECT_EQ(heard, (std::vector<std::string>{"L9"}));
    score->RaiseEvent(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"L9", "S0"}));
}

TEST_F(EventChannels, AListenerWithoutAChannelIsSkippedWithAWarning) {
    testing_support::LogCapture log;
    IntEventListener* lost = Listener("Lost", nullptr);
    EXPECT_TRUE(log.Contains("Lost: event listener has no channel; skipped"));
    // Leaving and entering again must cope with the null channel both times.
    lost->SetEnabled(false);
    lost->SetEnabled(true);
    score->RaiseEvent(1);
    EXPECT_TRUE(heard.empty());

    // The new object is active, so adding the component enables it immediately and the warning
    // comes without any further call.
    auto* voidListener = engine::GameObject::Create("Quiet")->AddComponent<VoidEventListener>();
    EXPECT_TRUE(log.Contains("Quiet: event listener has no channel; skipped"));
    voidListener->SetEnabled(false);
}

TEST_F(EventChannels, ChannelsLoadFromDataAndListenersForwardToWiredCalls) {
    assets.Write("config/JumpAllowed.json", R"({"type": "BoolEvent"})");
    assets.Write("config/Greeting.json", R"({"type": "StringEvent"})");
    assets.Write("config/Opened.json", R"({"type": "VoidEvent"})");
    assets.Write("config/Points.json", R"({"type": "IntEvent"})");
    // The listeners name their channel in two ways, as plain text and as an object with "asset",
    // and reach the recorder through its id, 2. A dynamic call passes on the raised value, while
    // the other passes its stored argument.
    const auto roots = engine::SceneSerializer::Load(nlohmann::json::parse(R"({"objects": [
      {"id": 1, "name": "Hud", "components": [{"type": "ChannelRecorder", "id": 2}]},
      {"id": 3, "name": "PointsListener", "components": [{"type": "IntEventListener", "fields": {
          "eventChannel": "Points",
          "onEventRaised": {"calls": [{"target": {"ref": 2}, "method": "Take", "dynamic": true},
                                      {"target": {"ref": 2}, "method": "Take", "argument": 7}]}}}]},
      {"id": 4, "name": "OpenListener", "components": [{"type": "VoidEventListener", "fields": {
          "eventChannel": {"asset": "Opened"},
          "onEventRaised": {"calls": [{"target": {"ref": 2}, "method": "Ping"}]}}}]}
    ]})"),
                                                     "scenes/test.json", engine->scenes().activeScene().id);
    ASSERT_EQ(roots.size(), 3u);
    auto* recorder = roots[0]->GetComponent<Recorder>();

    // This must be the same object the scene's listener registered on, or the raise would go
    // unheard. One raise of 42 runs both wired calls in order: 42, then 7.
    auto* points = engine->assets().Load<IntEvent>("Points");
    ASSERT_NE(points, nullptr);
    points->RaiseEvent(42);
    EXPECT_EQ(recorder->numbers, (std::vector<int>{42, 7}));

    auto* opened = engine->assets().Load<VoidEvent>("Opened");
    ASSERT_NE(opened, nullptr);
    opened->RaiseEvent();
    opened->RaiseEvent();
    EXPECT_EQ(recorder->pings, 2);

    auto* jump = engine->assets().Load<BoolEvent>("JumpAllowed");
    ASSERT_NE(jump, nullptr);
    auto* jumpListener = engine::GameObject::Create("Jump")->AddComponent<BoolEventListener>();
    // The listener was enabled without a channel when it was added. Turning it off, setting the
    // channel and turning it on again makes it register.
    jumpListener->SetEnabled(false);
    jumpListener->eventChannel = jump;
    std::vector<bool> jumps;
    jumpListener->onEventRaised.AddListener([&](bool v) { jumps.push_back(v); });
    jumpListener->SetEnabled(true);
    jump->RaiseEvent(false);
    jump->RaiseEvent(true);
    EXPECT_EQ(jumps, (std::vector<bool>{false, true}));

    auto* greeting = engine->assets().Load<StringEvent>("Greeting");
    ASSERT_NE(greeting, nullptr);
    // The asset exists but is a StringEvent, so asking for another type gives null instead of a
    // wrongly typed pointer.
    EXPECT_EQ(engine->assets().Load<IntEvent>("Greeting"), nullptr);
}

}  // namespace
