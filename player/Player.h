#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "framework/core/Singleton.h"

namespace engine {
class Transform;
}
class PlayerAnimationModule;
class PlayerBaseModule;
class PlayerCameraMovementModule;
class PlayerInteractModule;
class PlayerModelModule;
class PlayerMovementModule;

// The first-person avatar: one module per concern, wired once at creation in a fixed order and
// partly ticked by the avatar itself every frame. Modules whose own classes are not in the game yet
// are held by their base; each slot is required in the scene.
class Player : public QzSingletonDestroy<Player> {
public:
    engine::Handle<PlayerMovementModule> movementModule;
    engine::Handle<PlayerInteractModule> interactModule;
    engine::Handle<PlayerAnimationModule> animationModule;
    engine::Handle<PlayerModelModule> modelModule;
    engine::Handle<PlayerCameraMovementModule> cameraMovementModule;
    engine::Handle<PlayerBaseModule> peeModule;
    engine::Handle<PlayerBaseModule> fishingModule;
    engine::Handle<PlayerBaseModule> pushModule;
    engine::Handle<PlayerBaseModule> punchModule;
    engine::Handle<PlayerBaseModule> soundModule;
    engine::Handle<PlayerBaseModule> healthModule;
    engine::Handle<PlayerBaseModule> fxModule;
    engine::Handle<engine::Transform> focusPoint;

    PlayerMovementModule* MovementModule() const { return movementModule.get(); }
    PlayerCameraMovementModule* CameraMovementModule() const { return cameraMovementModule.get(); }
    PlayerAnimationModule* AnimationModule() const { return animationModule.get(); }
    PlayerInteractModule* InteractModule() const { return interactModule.get(); }
    PlayerModelModule* ModelModule() const { return modelModule.get(); }
    engine::Transform* Trans() const;
    engine::Transform* FocusPoint() const { return focusPoint.get(); }

    void OnGameStart();

    void Awake() override;
    void Update() override;

private:
    void InitModule(PlayerBaseModule* module, const std::string& slot, std::string& missing);
};
