#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/data/SerializedDictionary.h"
#include "player/interaction/IFreeLookRideable.h"
#include "player/modules/PlayerBaseModule.h"
#include "player/movement/PlayerMovementType.h"

namespace engine {
class Transform;
}
class PlayerDefaultMovement;
class PlayerMovementBase;

// The owner of the player's movement behaviours: the move speed and its multipliers, the movement
// lock, the fall-out reset and free-look riding.
class PlayerMovementModule : public PlayerBaseModule {
public:
    // Below this height the player has fallen out of the park.
    static constexpr float FallOutHeight = -36.0f;

    engine::Handle<PlayerDefaultMovement> defaultMovement;
    SerializedDictionary<PlayerMovementType, engine::Handle<PlayerMovementBase>> movements;
    engine::Handle<engine::Transform> defaultSpawnPoint;
    std::string exitRideInput = "ExitRide";
    float moveSpeedBase = 2.0f;
    float MoveSpeed = 2.0f;
    bool IsTPP = false;

    PlayerDefaultMovement* Default() const { return defaultMovement.get(); }
    PlayerMovementBase* CurrentMovement() const { return _currentMovement.get(); }

    void Init(Player* playerParam) override;
    void SetMovement(PlayerMovementType type);
    // `owner` names who locks: unlocking frees move, jump and look of that owner's hold only.
    void LockMovement(bool isLock, bool lockRotate, const void* owner = nullptr);
    void Tick();
    void AddSpeedModifier(float modifier);
    void RemoveSpeedModifier(float modifier);
    float GetTotalSpeedMultiply() const;
    bool IsFreeLookRiding() const { return static_cast<bool>(_rideable); }
    void SetFreeLookRideable(IFreeLookRideable* rideable);
    void ExitRide();

    void Start() override;
    void OnDestroy() override;

private:
    void RecalculateSpeed();

    engine::Handle<PlayerMovementBase> _currentMovement;
    engine::Handle<IFreeLookRideable> _rideable;
    std::vector<float> _speedModifiers;
    char _fallOutHold = 0;  // the address is the fall-out reset's owner token
    int _exitRideListener = 0;
    bool _exitRideBound = false;
};
