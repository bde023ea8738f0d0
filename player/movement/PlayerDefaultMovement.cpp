/*
 * Moves the character controller from the move input and turns the view from the look pad.
 * UpdateRotation changes yaw, and UpdatePosition rotates the input by that same yaw, so forward is
 * where the player looks. Vertical speed lives in _playerVelocityY, which jumps raise, gravity
 * lowers and a move lock clears. Enabling lifts this behaviour's own hold on moving and looking,
 * and disabling puts it back. GetToLocation replaces input with tweens under a separate hold until
 * they finish.
 */
#include "player/movement/PlayerDefaultMovement.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/ui/InputAction.h"
#include "engine/ui/TouchPad.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/layers/AnimatorParam.h"
#include "player/Player.h"
#include "player/modules/PlayerCameraMovementModule.h"
#include "player/modules/PlayerMovementModule.h"

namespace {
const engine::TypeRegistration<PlayerDefaultMovement> registration("PlayerDefaultMovement", [](auto& t) {
    t.template Base<PlayerMovementBase>();
    t.Field("controller", &PlayerDefaultMovement::controller)
        .Method("ApplyCamAngleFromPlayer", &PlayerDefaultMovement::ApplyCamAngleFromPlayer)
        .Method("ToggleResetCamWhenMove", &PlayerDefaultMovement::ToggleResetCamWhenMove);
});

const char* const kLookPad = "Rotate";
constexpr float kMinMotion = 0.1f;
constexpr float kMinStick = 0.1f;
constexpr float kTurnWithMotionRate = 15.0f;
constexpr float kLookSmoothRate = 30.0f;
// Compared with a squared length in degrees, so look steps shorter than about 0.22 degrees are
// ignored.
constexpr float kMinLookSq = 0.05f;
// Falls and jumps run at three times the stored vertical speed; grounded gravity counts double.
constexpr float kVerticalMotionScale = 3.0f;
constexpr float kGroundedGravityScale = 2.0f;
constexpr float kMoveValueTweenTime = 0.25f;
constexpr float kCameraHomeTime = 0.35f;
}  // namespace

void PlayerDefaultMovement::Awake() {
    PlayerMovementBase::Awake();
    if (!controller) controller = GetComponent<engine::CharacterController>();
}

void PlayerDefaultMovement::OnEnable() {
    // Being the enabled behaviour is one more hold on moving and looking, next to everyone else's.
    SetMoveCapability(true, this);
    SetRotateCapability(true, this);
    engine::Handle<PlayerDefaultMovement> self(this);
    _jumpListener = JumpInput().performed.AddListener(
        [self](engine::InputAction&) {
            if (self) self->Jump();
        },
        this);
    _jumpBound = true;
    CalculateCurrentPitchYaw();
    _resetCamWhenMove = true;
    UpdateRotateSpeed();
    if (EventGlobalManager* events = Evm())
        events->OnUpdateSetting.AddListener(this, &PlayerDefaultMovement::UpdateRotateSpeed);
}

void PlayerDefaultMovement::OnDisable() {
    // The flag keeps a listener id from being removed unless OnEnable has added it, and from being
    // removed twice.
    if (_jumpBound) JumpInput().performed.RemoveListener(_jumpListener);
    _jumpBound = false;
    // Checked first because the event manager may already be gone when this behaviour is disabled.
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnUpdateSetting.RemoveListener(
            this, &PlayerDefaultMovement::UpdateRotateSpeed);
    if (controller) controller->SetEnabled(false);
    SetMoveCapability(false, this);
    SetRotateCapability(false, this);
}

engine::Vector3 PlayerDefaultMovement::Position() const {
    return controller ? controller->transform()->position() : transform()->position();
}

engine::Vector3 PlayerDefaultMovement::CurrentVelocity() const {
    return controller ? controller->velocity() : engine::Vector3::zero();
}

bool PlayerDefaultMovement::IsGrounded() const {
    return controller && controller->isGrounded();
}

void PlayerDefaultMovement::Jump() {
    if (!IsGrounded() || !canJump) return;
    _playerVelocityY += jumpForce;
}

// Unlike the input jump, this one checks neither the ground nor canJump, so it also works in
// mid-air.
void PlayerDefaultMovement::Jump(float force) {
    _playerVelocityY += force;
}

void PlayerDefaultMovement::SetMoveCapability(bool canMoveParam, const void* owner) {
    PlayerMovementBase::SetMoveCapability(canMoveParam, owner);
    // Follows canMove and not the parameter: one owner letting go must not start the controller
    // while another still holds movement.
    if (controller) controller->SetEnabled(canMove);
    if (canMove) return;
    UpdateMoveAnimatorParams(false);
    onStopMove.Dispatch();
    // Otherwise the speed of an interrupted jump or fall would carry on when movement is freed.
    _playerVelocityY = 0.0f;
}

// A view turned by a tween while the look was held keeps its new angle.
void PlayerDefaultMovement::SetRotateCapability(bool canRotateParam, const void* owner) {
    PlayerMovementBase::SetRotateCapability(canRotateParam, owner);
    if (canRotate) CalculateCurrentPitchYaw();
}

void PlayerDefaultMovement::ApplyCamAngleFromPlayer() {
    if (!moveTrans) return;
    const engine::Vector3 forward = moveTrans->forward();
    // The heading around the vertical axis, with x first so that world forward (0, 0, 1) gives 0
    // and (1, 0, 0) gives 90. Pitch stays as it was.
    yaw = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
}

void PlayerDefaultMovement::UpdatePosition() {
    if (!controller || !moveTrans) return;
    const float dt = engine::Time::deltaTime();
    const bool grounded = controller->isGrounded();
    // Only a downward speed is cleared, so a jump made while the controller still reports ground
    // keeps its upward speed.
    if (_playerVelocityY < 0.0f && grounded) _playerVelocityY = 0.0f;

    const engine::Vector2 input = MoveInput().ReadVector2();
    onMoveInput.Dispatch(input);
    // With yaw 90, pushing the stick forward, (0, 1), moves the player along world +x.
    const engine::Vector3 direction =
        engine::Quaternion::AngleAxis(yaw, engine::Vector3::up()) * engine::Vector3(input.x, 0.0f, input.y);
    // Gravity is added after the landing reset, so a standing player still gets a small push into
    // the ground. With gravity -10 and a 0.02 second frame that is -0.4, or -1.2 once scaled,
    // enough to pass kMinMotion and keep Move running.
    _playerVelocityY += engine::Physics::gravity().y * dt * (grounded ? kGroundedGravityScale : 1.0f);

    const float speed = movementModule ? movementModule->MoveSpeed : 0.0f;
    const engine::Vector3 horizontal = direction * speed;
    const engine::Vector3 motion(horizontal.x, kVerticalMotionScale * _playerVelocityY, horizontal.z);
    if (motion.magnitude() > kMinMotion) {
        controller->Move(motion * dt);
        const engine::Vector3 flat(horizontal.x, 0.0f, horizontal.z);
        // In third person the body turns towards its travel; in first person UpdateRotation turns
        // it with the look. The last test matters when MoveSpeed is 0, since a zero vector gives
        // LookRotation no direction.
        if (IsTPP() && input.x * input.x + input.y * input.y > 0.01f && flat.sqrMagnitude() > 0.0f) {
            moveTrans->SetRotation(engine::Quaternion::Slerp(
                moveTrans->rotation(), engine::Quaternion::LookRotation(flat), dt * kTurnWithMotionRate));
        }
    }

    // Judged by the stick and not by real motion, so falling without input still counts as
    // stopped.
    if (input.magnitude() > kMinStick) {
        onMove.Dispatch();
        if (_resetCamWhenMove) ReturnCameraHome();
    } else {
        onStopMove.Dispatch();
    }
}

void PlayerDefaultMovement::ReturnCameraHome() {
    Player* owner = movementModule ? movementModule->player.get() : nullptr;
    PlayerCameraMovementModule* camera = owner ? owner->CameraMovementModule() : nullptr;
    if (camera) camera->ChangeCamLocation(VCamLocation::Default, kCameraHomeTime, false);
}

void PlayerDefaultMovement::UpdateRotation() {
    if (!cameraTrans || !moveTrans) return;
    // Pad deltas are already per frame, so they are not scaled by the frame time.
    const engine::Vector2 pad = engine::TouchPad::Delta(kLookPad);
    const float dPitch = -pad.y * _rotateSpeed;
    const float dYaw = pad.x * _rotateSpeed;
    const float t = engine::Time::deltaTime() * kLookSmoothRate;
    if (dPitch * dPitch + dYaw * dYaw > kMinLookSq) {
        float p = pitch + dPitch;
        // Brings an angle such as 350 back to -10 before the clamp, which would otherwise push it
        // to maxRotateAngle.
        if (p > 180.0f) p -= 360.0f;
        pitch = engine::Mathf::Clamp(p, minRotateAngle, maxRotateAngle);
        yaw += dYaw;
        if (!IsTPP())
            moveTrans->SetRotation(engine::Quaternion::Slerp(moveTrans->rotation(),
                                                             engine::Quaternion::Euler(0.0f, yaw, 0.0f), t));
        onRotateCam.Dispatch();
    }
    // Runs even without pad input, so the camera goes on easing to the last pitch and yaw after
    // the finger stops. At 60 frames per second t is 0.5, half the remaining turn each frame.
    cameraRotation =
        engine::Quaternion::Slerp(cameraRotation, engine::Quaternion::Euler(pitch, yaw, 0.0f), t);
    cameraTrans->SetRotation(cameraRotation);
}

void PlayerDefaultMovement::UpdateMoveAnim() {
    // Taken from the controller's velocity, without its vertical part, so a jump on the spot does
    // not play the walk.
    const engine::Vector3 velocity = CurrentVelocity();
    UpdateMoveAnimatorParams(velocity.x * velocity.x + velocity.z * velocity.z > 0.1f && canMove);
}

void PlayerDefaultMovement::UpdateMoveAnimatorParams(bool moving) {
    engine::Animator* animator = CurrentAnimator();
    if (animator) animator->SetBool(AnimatorParam::IsMoving, moving);
    const float target = moving ? 1.0f : 0.0f;
    // _currentMoveValue holds the target of the last tween, not its progress. Calls that repeat
    // the same state therefore return here instead of restarting the blend each time.
    if (engine::Mathf::Approximately(target, _currentMoveValue)) return;
    _moveValueTween.Kill();
    engine::Handle<PlayerDefaultMovement> self(this);
    _moveValueTween =
        engine::Tweens::VirtualFloat(_currentMoveValue, target, kMoveValueTweenTime, [self](float v) {
            // Looked up at every step, so the value goes to whichever animator is current at that
            // moment.
            engine::Animator* current = self ? self->CurrentAnimator() : nullptr;
            if (current) current->SetFloat(AnimatorParam::MoveValue, v);
        });
    _currentMoveValue = target;
}

void PlayerDefaultMovement::GetToLocation(const engine::Vector3& position, const engine::Quaternion& rotation,
                                          Callback onComplete, float moveTime) {
    // Both transforms are required: without them nothing moves and onComplete is not called.
    if (!moveTrans || !cameraTrans) return;
    if (controller) controller->SetEnabled(false);
    // A hold under its own token, so ending the scripted move does not free a player whom someone
    // else has locked.
    SetAllMovementCapability(false, &_scriptedMoveHold);
    const engine::Vector3 euler = rotation.eulerAngles();
    engine::Handle<PlayerDefaultMovement> self(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The three tweens run side by side. The camera takes the full rotation but the body only its
    // yaw, which keeps it upright.
    sequence.Append(engine::Tweens::Move(moveTrans.get(), position, moveTime))
        .Join(engine::Tweens::Rotate(cameraTrans.get(), euler, moveTime))
        .Join(engine::Tweens::Rotate(moveTrans.get(), {0.0f, euler.y, 0.0f}, moveTime))
        .OnComplete([self, onComplete] {
            // The hold is released before the callback, so onComplete can set a lock of its own
            // that lasts.
            if (self) self->SetAllMovementCapability(true, &self->_scriptedMoveHold);
            if (onComplete) onComplete();
        });
}
