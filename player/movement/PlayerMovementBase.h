#pragma once

#include <functional>
#include <string>

#include "engine/async/Relay.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/core/QzMonoBehaviour.h"
#include "player/movement/CapabilityLock.h"

namespace engine {
class Animator;
class InputAction;
class Transform;
}  // namespace engine

class PlayerMovementModule;

// A way of moving the player: the move, look and jump capabilities, the view's pitch and yaw, and the
// scripted moves. Each capability is on while no owner holds it off (see CapabilityLock); callers that
// do not name themselves share one hold.
class PlayerMovementBase : public QzMonoBehaviour {
public:
    using Callback = std::function<void()>;

    engine::Handle<PlayerMovementModule> movementModule;
    engine::Handle<engine::Transform> moveTrans;
    engine::Handle<engine::Transform> cameraTrans;
    // The look sensitivity, jump force and pitch limits are scene values.
    float rotateSpeed = 0.0f;
    float jumpForce = 0.0f;
    float minRotateAngle = 0.0f;
    float maxRotateAngle = 0.0f;
    // Input actions by name.
    std::string jumpInput = "Jump";
    std::string moveInput = "Move";
    // The hands' and the full body's animators; the move parameters go to the one in view.
    engine::Handle<engine::Animator> handsAnimator;
    engine::Handle<engine::Animator> fullBodyAnimator;

    bool canMove = true;
    bool canRotate = true;
    bool canJump = true;
    float pitch = 0.0f;
    float yaw = 0.0f;
    engine::Quaternion cameraRotation;

    // Raised with the jump capability (the HUD's jump button follows it).
    engine::Relay<bool> toggleJumpEvent;
    engine::Relay<> onMove;
    engine::Relay<> onStopMove;
    engine::Relay<> onRotateCam;
    engine::Relay<engine::Vector2> onMoveInput;

    bool CanMove() const { return canMove; }
    bool CanRotate() const { return canRotate; }
    bool CanJump() const { return canJump; }
    engine::InputAction& MoveInput() const;
    engine::InputAction& JumpInput() const;
    engine::Animator* CurrentAnimator() const;
    bool IsTPP() const;

    virtual void OnStart() {}
    virtual void OnUpdate();
    virtual void UpdatePosition() = 0;
    virtual void UpdateRotation() = 0;
    virtual void UpdateMoveAnim() = 0;
    // `owner` names who switches: it frees only its own hold.
    virtual void SetMoveCapability(bool canMoveParam, const void* owner = nullptr);
    virtual void SetRotateCapability(bool canRotateParam, const void* owner = nullptr);
    virtual void SetJumpCapability(bool canJumpParam, const void* owner = nullptr);
    virtual void GetToLocation(const engine::Vector3& position, const engine::Quaternion& rotation,
                               Callback onComplete, float moveTime) = 0;
    void SetAllMovementCapability(bool enable, const void* owner = nullptr);
    const CapabilityLock& MoveLock() const { return _moveLock; }
    const CapabilityLock& RotateLock() const { return _rotateLock; }
    const CapabilityLock& JumpLock() const { return _jumpLock; }

    void CalculateCurrentPitchYaw();
    void UpdateRotateSpeed();
    float EffectiveRotateSpeed() const { return _rotateSpeed; }
    void RotateLookDirection(const engine::Vector3& lookDirection, float moveTime);
    // Turns body and camera toward a world point; the look is held off meanwhile, by this call only.
    void LookAt(const engine::Vector3& targetPosition, Callback onComplete, float delay);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

protected:
    float _rotateSpeed = 0.0f;

private:
    CapabilityLock _moveLock;
    CapabilityLock _rotateLock;
    CapabilityLock _jumpLock;
    mutable engine::InputAction* _moveAction = nullptr;
    char _lookAtHold = 0;  // the address is LookAt's owner token
};
