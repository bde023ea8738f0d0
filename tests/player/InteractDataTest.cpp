/*
 * Exercises InteractData, the shared record of what the player carries, views and focuses. The
 * fixture connects its two event channels to listeners that log "update" and "viewing", and
 * RecordingHands logs the animation calls, so tests compare whole sequences and not just end
 * results. SetPlayer links the data to the hands; values can be stored before that, but containers
 * are not found and Clear raises nothing. The last test loads the same object from asset files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "player/Player.h"
#include "player/interaction/IToggleable.h"
#include "player/interaction/InteractData.h"
#include "player/interaction/InteractDataEventListener.h"
#include "support/EngineTestSupport.h"

namespace {

// Writes down what the state asked of the hands, in order.
class RecordingHands : public ICarryHands {
public:
    // Only the two-hand kind has a container; the others give null, which lets a test tell that
    // the carry type is passed through.
    engine::Transform* GetCarryItemContainer(CarryType carryType) const override {
        return carryType == CarryType::TwoHand ? container : nullptr;
    }
    // Logs the number of the enum value, so RightHandTight appears as "pick 2".
    void PickItem(CarryType carryType) override { calls.push_back("pick " + std::to_string(int(carryType))); }
    void ReleaseItem() override { calls.push_back("release"); }
    void DisableAllCarryIK() override { calls.push_back("ik off"); }

    engine::Transform* container = nullptr;
    std::vector<std::string> calls;
};

// The smallest item that can be picked up. Most members do nothing, as the tests look at
// InteractData's side of the exchange; carryType is public so a test can choose the expected
// animation.
class TestItem : public engine::MonoBehaviour, public IPickable {
public:
    engine::GameObject* Context() const override { return gameObject(); }
    void Interact(InteractData&) override {}
    bool CanInteract(InteractData&) override { return true; }
    // The outline is an output, so it is set even though this item has none; otherwise the caller
    // would keep whatever pointer it held before.
    void Highlight(bool, engine::Outline*& outline) override { outline = nullptr; }
    CarryType GetCarryType() const override { return carryType; }
    std::string ItemId() const override { return gameObject()->name(); }
    bool IsInHand() const override { return false; }
    void SetInHand(bool) override {}
    bool IsCanThrow() const override { return true; }
    bool IsCanTriggerThrow() const override { return true; }
    bool IsCanTriggerDrop() const override { return true; }
    void Pick(engine::Transform*) override {}
    void UnpickAndUpdatePhysic() override {}
    void Throw(engine::Transform*) override {}
    void Drop() override {}
    engine::Relay<>& PickedEvent() override { return picked; }
    engine::Relay<>& UnpickedEvent() override { return unpicked; }

    CarryType carryType = CarryType::RightHandLoose;
    engine::Relay<> picked;
    engine::Relay<> unpicked;
};

// A sprayer: held and switched on, it must be switched off when it leaves the hold.
class TestSprayer : public TestItem, public IToggleable {
public:
    bool IsActive() const override { return active; }
    void SetActive(bool on) override { active = on; }
    // Counts its calls, so a test can tell a switch made through Toggle from one made through
    // SetActive or by writing the field.
    void Toggle() override {
        active = !active;
        ++toggles;
    }
    bool active = false;
    int toggles = 0;
};

class InteractDataTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        _quiet = std::make_unique<testing_support::LogCapture>();  // the bare avatar misses its modules
        Start();
        data.interactDataUpdateEvent = &updates;
        data.interactDataViewingItemEvent = &viewing;
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        // Kept inactive while the listeners get their channels, then activated, so that they
        // subscribe with the channel already set. Adding them to an active object would enable
        // them with no channel.
        hud->SetActive(false);
        auto* onUpdate = hud->AddComponent<InteractDataEventListener>();
        onUpdate->eventChannel = &updates;
        onUpdate->onEventRaised.AddListener([this](InteractData* d) {
            // The event must carry the same object the test changes, not another instance or a
            // copy.
            EXPECT_EQ(d, &data);
            log.push_back("update");
        });
        auto* onView = hud->AddComponent<InteractDataEventListener>();
        onView->eventChannel = &viewing;
        onView->onEventRaised.AddListener([this](InteractData*) { log.push_back("viewing"); });
        hud->SetActive(true);
        player = engine::GameObject::Create("Player")->AddComponent<Player>();
    }

    // Creates a named object with the item on it. The type defaults to TestItem and can be given
    // as TestSprayer.
    template <class T = TestItem>
    T* MakeItem(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    InteractDataEvent updates;
    InteractDataViewingItemEvent viewing;
    InteractData data;
    RecordingHands hands;
    Player* player = nullptr;
    std::vector<std::string> log;
    std::unique_ptr<testing_support::LogCapture> _quiet;
};

// In SetCarryingItem the second argument asks for an instant change without animation and the
// third for the update event. Whatever they are, the carry IK is switched off first, so the old
// pose does not linger under the new clip.
TEST_F(InteractDataTest, SetCarryingItemAnimatesAndRaisesAsAsked) {
    data.SetPlayer(player, &hands);
    auto* ball = MakeItem("Ball");
    ball->carryType = CarryType::RightHandTight;

    // Taking a pickable: animated, no event yet.
    data.SetCarryingItem(ball, false, false);
    EXPECT_EQ(data.CarryingItem(), ball);
    EXPECT_EQ(hands.calls, (std::vector<std::string>{"ik off", "pick 2"}));
    EXPECT_TRUE(log.empty());
    // Must follow the stored item: with the ball in hand the hands are not free.
    EXPECT_FALSE(data.IsNotCarryingItem());

    // Throwing with or without an item: none stored, release clip, event.
    hands.calls.clear();
    data.SetCarryingItem(nullptr, false, true);
    // Repeated with nothing in hand: the release animation and the event still happen, so callers
    // need not check for an item first.
    data.SetCarryingItem(nullptr, false, true);
    EXPECT_EQ(data.CarryingItem(), nullptr);
    EXPECT_EQ(hands.calls, (std::vector<std::string>{"ik off", "release", "ik off", "release"}));
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update"}));
    EXPECT_TRUE(data.IsNotCarryingItem());
}

TEST_F(InteractDataTest, InstantSetCarryingItemAlwaysRaisesAndPlaysNothing) {
    data.SetPlayer(player, &hands);
    // The event is not asked for, yet it is raised: an instant change overrides the third
    // argument.
    data.SetCarryingItem(MakeItem("Cup"), true, false);
    EXPECT_EQ(hands.calls, (std::vector<std::string>{"ik off"}));
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
}

TEST_F(InteractDataTest, ReplacingAnActiveSprayerSwitchesItOffBeforeTheNewItemIsStored) {
    data.SetPlayer(player, &hands);
    auto* sprayer = MakeItem<TestSprayer>("Sprayer");
    data.SetCarryingItem(sprayer, true, true);
    // Written directly, so the toggle count stays at 0 and the single toggle found below must come
    // from the replacement.
    sprayer->active = true;
    auto* ball = MakeItem("Ball");

    data.SetCarryingItem(ball, false, false);
    EXPECT_FALSE(sprayer->active);
    EXPECT_EQ(sprayer->toggles, 1);
    EXPECT_EQ(data.CarryingItem(), ball);

    // An idle one is left as it is.
    data.SetCarryingItem(sprayer, true, true);
    // The sprayer is off by now. Calling Toggle on it without looking at its state would switch it
    // on, and the count would become 2.
    data.SetCarryingItem(nullptr, true, true);
    EXPECT_EQ(sprayer->toggles, 1);
}

TEST_F(InteractDataTest, ThrowingFlagKeepsTheHandsBusy) {
    // Nothing is carried here, but a throw in progress also counts as busy, so nothing new can be
    // taken until the flag is cleared.
    data.SetThrowingItem(true);
    EXPECT_FALSE(data.IsNotCarryingItem());
    data.SetThrowingItem(false);
    EXPECT_TRUE(data.IsNotCarryingItem());
}

TEST_F(InteractDataTest, ViewingItemRaisesUpdateThenViewing) {
    auto* bench = MakeItem("Bench");
    data.SetViewingItem(bench);
    EXPECT_EQ(data.ViewingItem(), bench);
    // Update comes first, so its listeners run before those of the viewing channel.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "viewing"}));
}

TEST_F(InteractDataTest, FocusRaisesUpdateAndPlainPropertiesRaiseNothing) {
    auto* ball = MakeItem("Ball");
    engine::Transform* anchor = engine::GameObject::Create("Anchor")->transform();
    // Differs from the starting value, Default, so the later check shows that focusing an item
    // leaves the type alone.
    data.SetInteractType(InteractType::None);
    data.SetInteractInfoValue(25.0f);
    data.SetInteractMarkerAnchor(anchor);
    // These three setters are silent. A caller that wants listeners to see the new values has to
    // cause an update afterwards, for example by setting the focus.
    EXPECT_TRUE(log.empty());

    data.SetFocusItem(ball, HighlightInteract::Default);
    EXPECT_EQ(data.FocusingItem(), ball);
    EXPECT_EQ(data.HighlightType(), HighlightInteract::Default);
    EXPECT_EQ(data.GetInteractType(), InteractType::None);
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
}

TEST_F(InteractDataTest, ClearForgetsObjectsButKeepsTypeValueAnchorAndThrowing) {
    auto* ball = MakeItem("Ball");
    engine::Transform* anchor = engine::GameObject::Create("Anchor")->transform();
    // Works without a player: the item is stored even though there are no hands to animate.
    data.SetCarryingItem(ball, true, true);
    data.SetFocusItem(ball, HighlightInteract::Warning);
    data.SetViewingItem(ball);
    data.SetInteractType(InteractType::BuyMoney);
    data.SetInteractInfoValue(40.0f);
    data.SetInteractMarkerAnchor(anchor);
    data.SetThrowingItem(true);
    // The setters above have already raised events; without this the check after Clear would see
    // those.
    log.clear();

    // Before the player is set nothing is raised.
    data.Clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(data.CarryingItem(), nullptr);
    EXPECT_EQ(data.FocusingItem(), nullptr);
    EXPECT_EQ(data.ViewingItem(), nullptr);
    EXPECT_EQ(data.HighlightType(), HighlightInteract::None);
    // Type, value, anchor and the throwing flag survive Clear, so whoever needs them reset must
    // set them again.
    EXPECT_EQ(data.GetInteractType(), InteractType::BuyMoney);
    EXPECT_FLOAT_EQ(data.InteractInfoValue(), 40.0f);
    EXPECT_EQ(data.InteractMarkerAnchor(), anchor);
    EXPECT_TRUE(data.IsThrowingItem());

    // With the player: carry IK off and one update.
    data.SetPlayer(player, &hands);
    // Everything is already forgotten by the first call, yet the IK is switched off and the update
    // raised, so both depend on the player being set and not on what was held.
    data.Clear();
    EXPECT_EQ(hands.calls, (std::vector<std::string>{"ik off"}));
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
}

TEST_F(InteractDataTest, ItemThatLeftTheSceneIsNoLongerCarried) {
    data.SetPlayer(player, &hands);
    auto* ball = MakeItem("Ball");
    data.SetCarryingItem(ball, true, true);
    // The data still refers to the item when its object is destroyed, so CarryingItem has to
    // notice that and answer null instead of a dangling pointer.
    engine::Object::DestroyImmediate(ball->gameObject());
    EXPECT_EQ(data.CarryingItem(), nullptr);
    // The release finds nothing to switch off and does not crash.
    data.OnReleaseCarryingItem(true);
}

TEST_F(InteractDataTest, CarryContainerComesFromTheHandsOnceThePlayerIsSet) {
    hands.container = engine::GameObject::Create("Two Hand Container")->transform();
    // The container exists already, but without SetPlayer the data has no hands to ask.
    EXPECT_EQ(data.GetCarryItemContainer(CarryType::TwoHand), nullptr);
    data.SetPlayer(player, &hands);
    EXPECT_EQ(data.GetCarryItemContainer(CarryType::TwoHand), hands.container);
    // The null comes from the hands, which know only the two-hand kind.
    EXPECT_EQ(data.GetCarryItemContainer(CarryType::Gun), nullptr);
}

// Has no SetUp that starts the engine, because the test must write its asset files before Start.
class InteractDataAsset : public ::testing::Test, protected testing_support::EngineFixture {};

TEST_F(InteractDataAsset, OneSharedInstanceWithItsChannelsFromData) {
    assets.Write("config/InteractUpdate.json", R"({"type": "InteractDataEvent"})");
    assets.Write("config/InteractViewing.json", R"({"type": "InteractDataViewingItemEvent"})");
    // Refers to the channels by asset name, which is the file name without its folder and ending.
    assets.Write("config/InteractData.json", R"({"type": "InteractData",
        "interactDataUpdateEvent": {"asset": "InteractUpdate"},
        "interactDataViewingItemEvent": {"asset": "InteractViewing"}})");
    Start();
    InteractData* data = engine->assets().Load<InteractData>("InteractData");
    ASSERT_NE(data, nullptr);
    // Loading twice gives the same object, so state stored by one user is seen by all others who
    // load it.
    EXPECT_EQ(data, engine->assets().Load<InteractData>("InteractData"));
    // The references must lead to the very channels that a direct load returns, or listeners would
    // wait on one instance while events are raised on another.
    EXPECT_EQ(data->interactDataUpdateEvent, engine->assets().Load<InteractDataEvent>("InteractUpdate"));
    EXPECT_EQ(data->interactDataViewingItemEvent,
              engine->assets().Load<InteractDataViewingItemEvent>("InteractViewing"));
    // These values are not in the file, so they show what a freshly loaded object starts with.
    EXPECT_EQ(data->GetInteractType(), InteractType::Default);
    EXPECT_EQ(data->HighlightType(), HighlightInteract::None);
    EXPECT_TRUE(data->IsNotCarryingItem());
}

}  // namespace
