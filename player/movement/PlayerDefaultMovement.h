#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "player/movement/PlayerMovementBase.h"

namespace engine {
class CharacterController;
}

// Walking on a character controller: the stick moves the body along the view's heading, gravity and
// jumps move it up and down, the "Rotate" touch pad turns the view.
class PlayerDefaultMovement : public PlayerMovementBase {
public:
    engine::Handle<engine::CharacterController> controller;

    engine::Vector3 Position() const;
    engine::Transform* CameraTrans() const { return cameraTrans.get(); }
    engine::Vector3 CurrentVelocity() const;
    bool IsGrounded() const;
    float VerticalSpeed() const { return _playerVelocityY; }

    void Jump();
    // Bounce pads: no ground or capability check.
    void Jump(float force);
    void ApplyCamAngleFromPlayer();
    void ToggleResetCamWhenMove(bool shouldReset) { _resetCamWhenMove = shouldReset; }

    void UpdatePosition() override;
    void UpdateRotation() override;
    void UpdateMoveAnim() override;
    void SetMoveCapability(bool canMoveParam, const void* owner = nullptr) override;
    void SetRotateCapability(bool canRotateParam, const void* owner = nullptr) override;
    void GetToLocation(const engine::Vector3& position, const engine::Quaternion& rotation,
                       Callback onComplete, float moveTime) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateMoveAnimatorParams(bool moving);
    void ReturnCameraHome();

    float _playerVelocityY = 0.0f;
    bool _resetCamWhenMove = true;
    float _currentMoveValue = 0.0f;
    engine::Tween _moveValueTween;
    engine::SceneEvent<engine::InputAction&>::ListenerId _jumpListener = 0;
    bool _jumpBound = false;
    char _scriptedMoveHold = 0;  // the address is GetToLocation's owner token
};
