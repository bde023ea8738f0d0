/*
 * Runs the frame hooks of a player movement and keeps its three capability flags in step with
 * their locks. Each setter records one owner's hold in a lock, then copies the lock's state into
 * the public flag; Update and LateUpdate read only the flags. Awake has to fill the locks from the
 * flags first, or a later setter call would recompute a flag without the hold set in the scene.
 * The scripted turns work through tweens, and LookAt takes a hold on rotation so that
 * UpdateRotation does not run against its tween.
 */
#include "player/movement/PlayerMovementBase.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/InputAction.h"
#include "framework/flow/GameManager.h"
#include "player/modules/PlayerMovementModule.h"
#include "player/movement/PlayerInputActions.h"

namespace {
// The locks are not registered: their starting state comes from the three registered flags, in
// Awake.
const engine::TypeRegistration<PlayerMovementBase> registration("PlayerMovementBase", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("movementModule", &PlayerMovementBase::movementModule)
        .Field("moveTrans", &PlayerMovementBase::moveTrans)
        .Field("cameraTrans", &PlayerMovementBase::cameraTrans)
        .Field("rotateSpeed", &PlayerMovementBase::rotateSpeed)
        .Field("jumpForce", &PlayerMovementBase::jumpForce)
        .Field("minRotateAngle", &PlayerMovementBase::minRotateAngle)
        .Field("maxRotateAngle", &PlayerMovementBase::maxRotateAngle)
        .Field("jumpInput", &PlayerMovementBase::jumpInput)
        .Field("moveInput", &PlayerMovementBase::moveInput)
        .Field("handsAnimator", &PlayerMovementBase::handsAnimator)
        .Field("fullBodyAnimator", &PlayerMovementBase::fullBodyAnimator)
        .Field("canMove", &PlayerMovementBase::canMove)
        .Field("canRotate", &PlayerMovementBase::canRotate)
        .Field("canJump", &PlayerMovementBase::canJump)
        .Method("UpdateRotateSpeed", &PlayerMovementBase::UpdateRotateSpeed)
        .Method("CalculateCurrentPitchYaw", &PlayerMovementBase::CalculateCurrentPitchYaw);
});

// These bindings matter only while no action of that name exists; an action found by name keeps
// its own.
const char* const kMoveBinding = "<Gamepad>/leftStick";
const char* const kJumpBinding = "<Gamepad>/buttonSouth";
constexpr float kLookAtTurnTime = 0.3f;
constexpr float kLookAtPitchLimit = 60.0f;

}  // namespace

void PlayerMovementBase::Awake() {
    // A capability switched off in the scene is held by the shared owner.
    _moveLock.Set(nullptr, canMove);
    _rotateLock.Set(nullptr, canRotate);
    _jumpLock.Set(nullptr, canJump);
}

void PlayerMovementBase::Start() {
    OnStart();
}

void PlayerMovementBase::Update() {
    OnUpdate();
}

void PlayerMovementBase::OnUpdate() {
    // UpdateMoveAnim runs even while the move is held off, so an override has to handle canMove
    // being false.
    if (canMove) UpdatePosition();
    UpdateMoveAnim();
}

// The look turns once everything else of the frame has moved.
void PlayerMovementBase::LateUpdate() {
    if (canRotate) UpdateRotation();
}

// Read every frame, so it is found by name once; the input system keeps its actions for good.
engine::InputAction& PlayerMovementBase::MoveInput() const {
    // The cached pointer also means that changing moveInput after the first call has no effect on
    // this object.
    if (!_moveAction)
        _moveAction = &PlayerInputActions::Get(moveInput, engine::InputAction::Type::Value, kMoveBinding);
    return *_moveAction;
}

// Looked up by name on each call, so unlike in MoveInput a changed jumpInput counts from the next
// call on.
engine::InputAction& PlayerMovementBase::JumpInput() const {
    return PlayerInputActions::Get(jumpInput, engine::InputAction::Type::Button, kJumpBinding);
}

// A missing module reads as false, which makes CurrentAnimator choose the hands' animator.
bool PlayerMovementBase::IsTPP() const {
    return movementModule && movementModule->IsTPP;
}

// The chosen handle may be unset, so callers must expect null.
engine::Animator* PlayerMovementBase::CurrentAnimator() const {
    return IsTPP() ? fullBodyAnimator.get() : handsAnimator.get();
}

// Passing true does not always switch the move on: if two owners hold it and one lets go, canMove
// stays false until the other does too.
void PlayerMovementBase::SetMoveCapability(bool canMoveParam, const void* owner) {
    _moveLock.Set(owner, canMoveParam);
    canMove = _moveLock.IsFree();
}

void PlayerMovementBase::SetRotateCapability(bool canRotateParam, const void* owner) {
    _rotateLock.Set(owner, canRotateParam);
    canRotate = _rotateLock.IsFree();
}

void PlayerMovementBase::SetJumpCapability(bool canJumpParam, const void* owner) {
    _jumpLock.Set(owner, canJumpParam);
    canJump = _jumpLock.IsFree();
    // Sends the recomputed flag rather than the argument, and does so on every call, changed or
    // not. A caller passing true while another owner still holds the jump sends false.
    toggleJumpEvent.Dispatch(canJump);
}

// Calls the virtual setters instead of touching the locks, so whatever an override adds to a
// setter happens here too.
void PlayerMovementBase::SetAllMovementCapability(bool enable, const void* owner) {
    SetMoveCapability(enable, owner);
    SetRotateCapability(enable, owner);
    SetJumpCapability(enable, owner);
}

// Pitch is the camera's local angle while yaw is the body's world angle. A missing transform
// leaves its values as they were.
void PlayerMovementBase::CalculateCurrentPitchYaw() {
    if (cameraTrans) {
        pitch = cameraTrans->localEulerAngles().x;
        cameraRotation = cameraTrans->rotation();
    }
    if (moveTrans) yaw = moveTrans->eulerAngles().y;
}

void PlayerMovementBase::UpdateRotateSpeed() {
    // Asks without making one: a scene with no application root (a tool, a test) uses the default.
    const float cameraSpeed = GameManager::HasInstance() ? GameManager::Instance()->data.setting.cameraSpeed
                                                         : GameData::SettingData().cameraSpeed;
    // The product is a snapshot: a changed setting or rotateSpeed counts only after the next call.
    // With rotateSpeed 4 and a camera speed of 0.5 the result is 2.
    _rotateSpeed = rotateSpeed * cameraSpeed;
}

void PlayerMovementBase::RotateLookDirection(const engine::Vector3& lookDirection, float moveTime) {
    if (!moveTrans) return;
    const engine::Vector3 flat(lookDirection.x, 0.0f, lookDirection.z);
    // A direction without a horizontal part, such as (0, 5, 0), gives no heading, so the body
    // keeps its rotation and no tween starts.
    if (flat.sqrMagnitude() <= 0.0f) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(flat.normalized());
    // The tween's functions hold a handle, not a raw pointer: if the body goes away during the
    // turn, they read identity and write nothing.
    engine::Handle<engine::Transform> body = moveTrans;
    engine::Tweens::To([body] { return body ? body->rotation() : engine::Quaternion::identity(); },
                       [body](const engine::Quaternion& q) {
                           if (body) body->SetRotation(q);
                       },
                       target, moveTime)
        .SetTarget(moveTrans.get());
}

// Computes the final yaw and pitch up front and tweens to them, so a target that moves afterwards
// is not followed. Without a body or camera it returns before taking the hold, and onComplete is
// not called.
void PlayerMovementBase::LookAt(const engine::Vector3& targetPosition, Callback onComplete, float delay) {
    if (!moveTrans || !cameraTrans) return;
    // Taken before the tween is built, so the look is held off during the delay as well as the
    // turn.
    SetRotateCapability(false, &_lookAtHold);

    engine::Vector3 flat(targetPosition.x - moveTrans->position().x, 0.0f,
                         targetPosition.z - moveTrans->position().z);
    // A point straight above or below leaves almost no horizontal offset; zero stands in for a
    // direction that could not be normalised reliably.
    flat = flat.magnitude() > 0.00001f ? flat.normalized() : engine::Vector3::zero();
    const float yawDelta = engine::Vector3::SignedAngle(moveTrans->forward(), flat, engine::Vector3::up());
    const float bodyYaw = moveTrans->eulerAngles().y;

    // The camera's view of the point once the body has turned.
    engine::Vector3 toTarget = (targetPosition - cameraTrans->position()).normalized();
    // Turning the direction back by yawDelta takes the body's coming turn out of it. For a point
    // 90 degrees to the side, it swings round to the front, and the angle about the camera's right
    // axis is then pitch alone.
    toTarget = (engine::Quaternion::AngleAxis(-yawDelta, engine::Vector3::up()) * toTarget).normalized();
    const float pitchDelta =
        engine::Vector3::SignedAngle(cameraTrans->forward(), toTarget, cameraTrans->right());
    // Brings the sum into the range -180 to 180 before clamping. From 350 with a delta of -20 it
    // goes 330, then -30, and passes; without the wrap, 330 would be clamped to 60 and the camera
    // would turn to the opposite side.
    float newPitch = std::fmod(cameraTrans->localEulerAngles().x + pitchDelta, 360.0f);
    if (newPitch < 0.0f) newPitch += 360.0f;
    if (newPitch > 180.0f) newPitch -= 360.0f;
    newPitch = engine::Mathf::Clamp(newPitch, -kLookAtPitchLimit, kLookAtPitchLimit);

    engine::Handle<PlayerMovementBase> self(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence
        .Append(engine::Tweens::Rotate(moveTrans.get(), {0.0f, bodyYaw + yawDelta, 0.0f}, kLookAtTurnTime))
        .Join(engine::Tweens::LocalRotate(cameraTrans.get(), {newPitch, 0.0f, 0.0f}, kLookAtTurnTime))
        .SetDelay(delay)
        .OnComplete([self, onComplete] {
            // The hold is released before the callback, so onComplete sees the updated canRotate.
            // If the component is gone the release is skipped, but the callback still runs.
            if (self) self->SetRotateCapability(true, &self->_lookAtHold);
            if (onComplete) onComplete();
        });
}
