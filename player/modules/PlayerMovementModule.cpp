/*
 * Chooses which movement behaviour is enabled, how fast the player moves and who may hold it
 * still. Init sets the base speed and enables the default behaviour; from then on locks go to
 * whatever _currentMovement refers to. Speed modifiers are multiplied into MoveSpeed, which
 * PlayerDefaultMovement reads on each position update. Tick sends a player who has fallen too low
 * back to the spawn point, and the ride methods pair the ridden object with a camera mode.
 */
#include "player/modules/PlayerMovementModule.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/InputAction.h"
#include "engine/ui/InputSystem.h"
#include "player/Player.h"
#include "player/modules/CameraMode.h"
#include "player/modules/PlayerCameraMovementModule.h"
#include "player/movement/PlayerDefaultMovement.h"
#include "player/movement/PlayerInputActions.h"

namespace {
const engine::EnumRegistration<PlayerMovementType> movementTypeNames({{"Default", 0}, {"Rigidbody", 1}});
// The registered string and the C++ name are independent: "Default" stands for defaultMovement.
const engine::TypeRegistration<PlayerMovementModule> registration("PlayerMovementModule", [](auto& t) {
    t.template Base<PlayerBaseModule>();
    t.Field("Default", &PlayerMovementModule::defaultMovement)
        .Field("movements", &PlayerMovementModule::movements)
        .Field("defaultSpawnPoint", &PlayerMovementModule::defaultSpawnPoint)
        .Field("exitRideInput", &PlayerMovementModule::exitRideInput)
        .Field("moveSpeedBase", &PlayerMovementModule::moveSpeedBase)
        .Method("ExitRide", &PlayerMovementModule::ExitRide)
        .Method("AddSpeedModifier", &PlayerMovementModule::AddSpeedModifier)
        .Method("RemoveSpeedModifier", &PlayerMovementModule::RemoveSpeedModifier);
});

const char* const kExitRideBinding = "<Gamepad>/buttonEast";
}  // namespace

void PlayerMovementModule::Init(Player* playerParam) {
    PlayerBaseModule::Init(playerParam);
    MoveSpeed = moveSpeedBase;
    SetMovement(PlayerMovementType::Default);
}

void PlayerMovementModule::Start() {
    engine::InputAction& exit =
        PlayerInputActions::Get(exitRideInput, engine::InputAction::Type::Button, kExitRideBinding);
    engine::Handle<PlayerMovementModule> self(this);
    _exitRideListener = exit.performed.AddListener(
        [self](engine::InputAction&) {
            // The handle keeps a press that arrives after the module is gone from reaching a dead
            // object.
            if (self) self->ExitRide();
        },
        this);
    _exitRideBound = true;
}

void PlayerMovementModule::OnDestroy() {
    // Without a completed Start there is no listener id to remove.
    if (!_exitRideBound) return;
    if (engine::InputAction* exit = engine::InputSystem::Current().FindAction(exitRideInput))
        exit->performed.RemoveListener(_exitRideListener);
}

void PlayerMovementModule::SetMovement(PlayerMovementType type) {
    // Everything is switched off before the choice is switched on, so two behaviours in the map
    // never drive the player together.
    for (auto& [key, movement] : movements)
        if (movement) movement->SetEnabled(false);
    const engine::Handle<PlayerMovementBase>* chosen = movements.Find(type);
    if (!chosen || !*chosen) return;
    (*chosen)->SetEnabled(true);
    _currentMovement = *chosen;
}

void PlayerMovementModule::LockMovement(bool isLock, bool lockRotate, const void* owner) {
    PlayerMovementBase* movement = _currentMovement.get();
    if (!movement) return;
    movement->SetMoveCapability(!isLock, owner);
    movement->SetJumpCapability(!isLock, owner);
    // Look is held only when both flags are set. Locking with lockRotate false therefore frees
    // this owner's earlier hold on look, and unlocking frees it whatever lockRotate says.
    movement->SetRotateCapability(!(isLock && lockRotate), owner);
}

// The reset holds movement only for the teleport, under its own name, so a player that someone else
// had locked (a ride, the spawn intro, death) stays locked afterwards.
void PlayerMovementModule::Tick() {
    if (!player || player->transform()->position().y >= FallOutHeight) return;
    // With the default movement this hold also switches the controller off and clears the fall
    // speed, so the player does not arrive still falling.
    LockMovement(true, true, &_fallOutHold);
    if (defaultSpawnPoint)
        player->transform()->SetPositionAndRotation(defaultSpawnPoint->position(),
                                                    defaultSpawnPoint->rotation());
    LockMovement(false, true, &_fallOutHold);
}

float PlayerMovementModule::GetTotalSpeedMultiply() const {
    float product = 1.0f;
    for (float modifier : _speedModifiers)
        product *= modifier;
    return product;
}

void PlayerMovementModule::RecalculateSpeed() {
    // Computed from the base each time, so adding and removing modifiers leaves no rounding drift.
    // A base of 2 with 1.5 and 0.5 gives 1.5; with no modifiers the product is 1.
    MoveSpeed = moveSpeedBase * GetTotalSpeedMultiply();
}

void PlayerMovementModule::AddSpeedModifier(float modifier) {
    _speedModifiers.push_back(modifier);
    RecalculateSpeed();
}

void PlayerMovementModule::RemoveSpeedModifier(float modifier) {
    for (auto it = _speedModifiers.begin(); it != _speedModifiers.end(); ++it) {
        // Matches by exact value, so pass the very number that was added. Only one entry goes: of
        // two equal modifiers the other still counts.
        if (*it == modifier) {
            _speedModifiers.erase(it);
            break;
        }
    }
    RecalculateSpeed();
}

void PlayerMovementModule::SetFreeLookRideable(IFreeLookRideable* rideable) {
    if (PlayerCameraMovementModule* camera = player ? player->CameraMovementModule() : nullptr)
        camera->SetCameraMode(CameraMode::ThirdPerson, -1.0f);
    _rideable = rideable;
    if (rideable) rideable->OnEnter();
}

void PlayerMovementModule::ExitRide() {
    if (PlayerCameraMovementModule* camera = player ? player->CameraMovementModule() : nullptr)
        camera->SetCameraMode(CameraMode::Default, -1.0f);
    if (IFreeLookRideable* ridden = _rideable.get()) {
        // Cleared before OnExit, so a call back into ExitRide from there finds no ride and cannot
        // exit it twice.
        _rideable = nullptr;
        ridden->OnExit();
    }
}
