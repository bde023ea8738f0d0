/*
 * Awake hands the avatar to each module that is set and gathers the names of empty slots into a
 * single warning. After that, Update drives just the movement and model modules from here,
 * movement first. The modules are reached through handles, so an empty slot is skipped rather than
 * stopping the rest.
 */
#include "player/Player.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "player/modules/CameraMode.h"
#include "player/modules/PlayerAnimationModule.h"
#include "player/modules/PlayerCameraMovementModule.h"
#include "player/modules/PlayerInteractModule.h"
#include "player/modules/PlayerModelModule.h"
#include "player/modules/PlayerMovementModule.h"

namespace {
const engine::TypeRegistration<Player> registration("Player", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    // The quoted names are separate from the members and differ in case, as in MovementModule and
    // movementModule. Renaming a member does not change the name it is registered under.
    t.Field("MovementModule", &Player::movementModule)
        .Field("InteractModule", &Player::interactModule)
        .Field("AnimationModule", &Player::animationModule)
        .Field("ModelModule", &Player::modelModule)
        .Field("CameraMovementModule", &Player::cameraMovementModule)
        .Field("PeeModule", &Player::peeModule)
        .Field("FishingModule", &Player::fishingModule)
        .Field("PushModule", &Player::pushModule)
        .Field("PunchModule", &Player::punchModule)
        .Field("SoundModule", &Player::soundModule)
        .Field("HealthModule", &Player::healthModule)
        .Field("FxModule", &Player::fxModule)
        .Field("FocusPoint", &Player::focusPoint)
        .Method("OnGameStart", &Player::OnGameStart);
});
}  // namespace

// Modules read each other during their own Init, so the order is part of the contract.
void Player::Awake() {
    QzSingletonDestroy<Player>::Awake();
    std::string missing;
    // Each module is passed as a PlayerBaseModule pointer, which needs the full class where the
    // header has just a forward declaration; hence the module includes above.
    InitModule(movementModule.get(), "MovementModule", missing);
    InitModule(cameraMovementModule.get(), "CameraMovementModule", missing);
    InitModule(modelModule.get(), "ModelModule", missing);
    InitModule(animationModule.get(), "AnimationModule", missing);
    InitModule(interactModule.get(), "InteractModule", missing);
    InitModule(pushModule.get(), "PushModule", missing);
    InitModule(fishingModule.get(), "FishingModule", missing);
    InitModule(peeModule.get(), "PeeModule", missing);
    InitModule(punchModule.get(), "PunchModule", missing);
    InitModule(soundModule.get(), "SoundModule", missing);
    InitModule(healthModule.get(), "HealthModule", missing);
    InitModule(fxModule.get(), "FxModule", missing);
    // An empty slot warns but does not stop the avatar. Its getter then returns null, so callers
    // have to check.
    if (!missing.empty())
        engine::Debug::LogWarning(gameObject()->name() + ": player modules not set: " + missing);
}

// Initialises a set module at once, or appends its slot name to the list shared by the calls in
// Awake.
void Player::InitModule(PlayerBaseModule* module, const std::string& slot, std::string& missing) {
    if (module) {
        module->Init(this);
        return;
    }
    // The comma goes in only when a name is already there: with the pee and fx slots empty, the
    // list reads "PeeModule, FxModule".
    missing += missing.empty() ? slot : ", " + slot;
}

void Player::Update() {
    if (PlayerMovementModule* movement = movementModule.get()) movement->Tick();
    if (PlayerModelModule* model = modelModule.get()) model->Tick();
}

engine::Transform* Player::Trans() const {
    return transform();
}

// Puts the camera in its default mode; without a camera module the call does nothing.
void Player::OnGameStart() {
    if (PlayerCameraMovementModule* camera = cameraMovementModule.get())
        camera->SetCameraMode(CameraMode::Default, -1.0f);
}
