/*
 * Provides the ground for interaction tests: an engine, a floor, a HUD that counts events, and an
 * avatar whose real interaction module looks and throws along its camera. SetUp builds and wires
 * everything but leaves the avatar inactive; a test places items and props, calls Spawn, then
 * feeds input and steps frames. The channels, shared data and outline profile live in the fixture
 * and are used by engine objects through pointers, so TearDown destroys the engine first.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlineProfile.h"
#include "engine/ui/InputSystem.h"
#include "framework/layers/Layer.h"
#include "player/interaction/InteractData.h"
#include "player/interaction/InteractDataEventListener.h"
#include "player/items/BaseInteractable.h"
#include "player/items/BasePickableItem.h"
#include "player/modules/PlayerInteractModule.h"
#include "support/EngineTestSupport.h"
#include "support/EquipPickable.h"
#include "support/TestPlayer.h"

// A fixed interactable that counts how often it is asked and used, and can be told to refuse.
class CountingInteractable : public BaseInteractable {
public:
    int asked = 0;
    int used = 0;
    // Counted before the base class decides, so refusals are included. To make the prop refuse,
    // clear the canInteract flag of the base class.
    bool CanInteract(InteractData& data) override {
        ++asked;
        return BaseInteractable::CanInteract(data);
    }
    // Still passes on to the base class, so listeners on OnInteracted are told as usual.
    void Interact(InteractData& data) override {
        ++used;
        BaseInteractable::Interact(data);
    }
};

// The avatar standing at the origin, facing +z, with its view camera (also the main camera, for taps),
// the park's animated hands with their carry holds, and the movement, animation and interaction
// modules wired as the park wires them. Items and props are placed before `Spawn` activates it.
// Steps at 60 frames a second over the game's own data.
class PlayerInteractFixture : public ::testing::Test, public testing_support::TestPlayer {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        _quiet = std::make_unique<testing_support::LogCapture>();
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{"", data.path()});
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(7);
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, where the avatar
        // stands.
        floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider>()->size = {100.0f, 1.0f, 100.0f};
        shared.interactDataUpdateEvent = &updates;
        shared.interactDataViewingItemEvent = &viewing;
        engine::GameObject* hud = engine::GameObject::Create("HUD");
        // Kept inactive while the listeners are wired, so that they have their channel and
        // callback by the time they are enabled.
        hud->SetActive(false);
        auto* onUpdate = hud->AddComponent<InteractDataEventListener>();
        onUpdate->eventChannel = &updates;
        onUpdate->onEventRaised.AddListener([this](InteractData*) { ++updateCount; });
        auto* onView = hud->AddComponent<InteractDataEventListener>();
        onView->eventChannel = &viewing;
        onView->onEventRaised.AddListener([this](InteractData*) { ++viewCount; });
        hud->SetActive(true);
        profile.strength = 0.8f;
        BuildPlayer();
    }

    void TearDown() override {
        if (engine) engine->Quit();
        // Must happen here: left to the destructor, the engine would go after the channels, data
        // and profile, since members are destroyed in reverse order of declaration.
        engine.reset();
        _quiet.reset();
    }

    void BuildPlayer() {
        BuildAvatar(
            {.walking = true,
             .viewCamera = true,
             .hands = true,
             .holds = true,
             .interact = [](engine::GameObject* o) { return o->AddComponent<PlayerInteractModule>(); }});
        // Looking and throwing share the camera's transform, so turning the view aims both.
        interact->raycastOrigin = cameraTrans;
        interact->throwDirection = cameraTrans;
        // The ray is limited to this layer, which is why MakeItem and MakeProp put their objects
        // on it.
        interact->interactLayer = engine::LayerMask(1 << Layer::Interactable());
        interact->interactRange = 3.0f;
        // Three carry types have a hold here; a test that needs another type, such as Gun, must
        // map one itself.
        interact->carryItemContainerMap.Set(CarryType::RightHandLoose, looseHold);
        interact->carryItemContainerMap.Set(CarryType::RightHandTight, tightHold);
        interact->carryItemContainerMap.Set(CarryType::TwoHand, twoHandHold);
        interact->carryItemContainer = {looseHold, tightHold, twoHandHold};
        interact->interactData = &shared;
        interact->highlightProfile = &profile;
    }

    // Activates the avatar (its modules set up) and lets a frame run.
    void Spawn(int frames = 1) {
        root->SetActive(true);
        Frames(frames);
    }

    BasePickableItem* MakeItem(const char* name, engine::Vector3 position,
                               CarryType carryType = CarryType::RightHandLoose) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(Layer::Interactable());
        object->transform()->SetPosition(position);
        // Makes the object pickable first, because the carry type is set on the item this returns.
        BasePickableItem* item = testing_support::EquipPickable(object);
        item->carryType = carryType;
        return item;
    }

    // The size is the full edge of the cube: at the default 0.4, a prop centred 3.1 ahead has its
    // near face at 2.9, inside the range of 3.
    CountingInteractable* MakeProp(const char* name, engine::Vector3 position, float size = 0.4f) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(Layer::Interactable());
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->size = {size, size, size};
        auto* prop = object->AddComponent<CountingInteractable>();
        // Gives the prop an outline of its own to offer when highlighted.
        prop->highlight = object->AddComponent<engine::Outline>();
        return prop;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Step(kFrame);
    }
    // Rounds to the nearest frame: 0.11 s is 6.6 frames, plus 0.5 is 7.1, cut to 7. A bare cast
    // could lose a frame when the division lands just under a whole number.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    engine::InputSystem& Input() { return engine::InputSystem::Current(); }
    // The frame that follows lets the modules see the tap before the test goes on.
    void Tap(const char* action) {
        Input().TapAction(action);
        Frames(1);
    }
    // Drops the depth, leaving the pixel position that a tap on the screen needs.
    engine::Vector2 ScreenPointOf(const engine::Vector3& world) const {
        const engine::Vector3 p = viewCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // Declared before the engine, which is given its path, so the folder outlives it.
    testing_support::TempDir data;
    std::unique_ptr<engine::Engine> engine;
    InteractDataEvent updates;
    InteractDataViewingItemEvent viewing;
    InteractData shared;
    engine::OutlineProfile profile;
    int updateCount = 0;
    int viewCount = 0;
    std::unique_ptr<testing_support::LogCapture> _quiet;
};
