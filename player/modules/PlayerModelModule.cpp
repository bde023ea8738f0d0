/*
 * Poses the first-person hands and swaps them with the full body model. Init stores where the
 * hands sit in camera space; each Tick then picks the free or the carrying pose, which sets a
 * rotation and a forward shift, and MoveHandTowardTarget turns stored offset and shift into a
 * position. The dart blends and the recoil tween the same hand transform, so Tick writes over them
 * unless a condition in _stopUpdateHandTrans holds it off. Showing the full body hides the hands
 * at once, while hiding it brings them back after a short delay.
 */
#include "player/modules/PlayerModelModule.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/async/Ease.h"
#include "engine/async/FrameScheduler.h"
#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/layers/AnimatorParam.h"
#include "framework/layers/Layer.h"
#include "framework/layers/LayerManager.h"
#include "player/Player.h"
#include "player/modules/IPlayerInteraction.h"
#include "player/modules/IPlayerPunch.h"
#include "player/modules/PlayerAnimationModule.h"
#include "player/modules/PlayerInteractModule.h"

namespace {
const engine::TypeRegistration<PlayerModelModule> registration("PlayerModelModule", [](auto& t) {
    t.template Base<PlayerBaseModule>();
    t.Field("FaceTrans", &PlayerModelModule::FaceTrans)
        .Field("FreeLookRideableContainer", &PlayerModelModule::FreeLookRideableContainer)
        .Field("handTrans", &PlayerModelModule::handTrans)
        .Field("cameraTrans", &PlayerModelModule::cameraTrans)
        .Field("handDefaultPos", &PlayerModelModule::handDefaultPos)
        .Field("handDefaultRot", &PlayerModelModule::handDefaultRot)
        .Field("handModelMesh", &PlayerModelModule::handModelMesh)
        .Field("activeWithHands", &PlayerModelModule::activeWithHands)
        .Field("handBlendRotate", &PlayerModelModule::handBlendRotate)
        .Field("handDartThrowPos", &PlayerModelModule::handDartThrowPos)
        .Field("handDartThrowRot", &PlayerModelModule::handDartThrowRot)
        .Field("handOffsetZLowMaxFree", &PlayerModelModule::handOffsetZLowMaxFree)
        .Field("handOffsetZHoldingBase", &PlayerModelModule::handOffsetZHoldingBase)
        .Field("handOffsetZLowMax", &PlayerModelModule::handOffsetZLowMax)
        .Field("handOffsetZHighMax", &PlayerModelModule::handOffsetZHighMax)
        .Field("fullBodyModel", &PlayerModelModule::fullBodyModel)
        .Field("FullBodySkinnedMesh", &PlayerModelModule::FullBodySkinnedMesh)
        .Field("FullBodyHighlight", &PlayerModelModule::FullBodyHighlight)
        .Field("freeHandOffset", &PlayerModelModule::freeHandOffset)
        .Field("carryItemHandOffset", &PlayerModelModule::carryItemHandOffset)
        .Field("lowViewOffsetAngle", &PlayerModelModule::lowViewOffsetAngle)
        .Method("SetFullBodyModelActive", &PlayerModelModule::SetFullBodyModelActive)
        .Method("BlendHandDefault", &PlayerModelModule::BlendHandDefault)
        .Method("BlendHandThrowingDart", &PlayerModelModule::BlendHandThrowingDart)
        .Method("SetLayerHandDefault", &PlayerModelModule::SetLayerHandDefault)
        .Method("ResetLayerHandFPV", &PlayerModelModule::ResetLayerHandFPV);
});

// Negative because pitch grows downwards: -25 counts as looking up, while -20 itself does not.
constexpr float kLookUpAngle = -20.0f;
constexpr float kShowHandsDelay = 0.1f;
constexpr float kHandBlendRotateTime = 0.5f;
constexpr float kRecoilMoveTime = 0.075f;
const engine::Vector3 kHiddenHandRotation{90.0f, 0.0f, 0.0f};

// fmod keeps the sign of its input, so the remainder lies between -360 and 360 and one correction
// is enough. 350 becomes -10, -190 becomes 170, and -180 becomes 180, which keeps a single value
// for the half turn.
float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}
}  // namespace

void PlayerModelModule::Init(Player* playerParam) {
    PlayerBaseModule::Init(playerParam);
    // Measured once, from the pose both transforms have at this moment, so they must already be in
    // their rest pose when Init runs. Every later hand position is built on this offset.
    if (handTrans && cameraTrans)
        _offsetPositionBetweenHandAndCam = cameraTrans->InverseTransformPoint(handTrans->position());
    // Registered as a condition and not a stored flag, so Tick asks again on each call and the
    // hands resume by themselves once the punch ends or the view drops.
    _stopUpdateHandTrans.Add(this, &PlayerModelModule::IsPunchingLookingUp);
}

bool PlayerModelModule::IsPunchingLookingUp() const {
    // The cast gives null both for an empty slot and for a module without the punch interface;
    // either way the hands keep following.
    auto* punch = player ? dynamic_cast<IPlayerPunch*>(player->punchModule.get()) : nullptr;
    return punch && punch->IsPunching() && IsLookUp();
}

void PlayerModelModule::Tick() {
    if (_stopUpdateHandTrans.CheckAnyTrue()) return;
    IPlayerInteraction* interaction = player ? player->InteractModule() : nullptr;
    if (!interaction || interaction->IsNotCarryingItem())
        UpdateHandTransFree();
    else
        UpdateHandTransPickItem(false);
}

// Euler angles may come back as 350 for a view 10 degrees up, which would pass for a steep
// downward look in the comparisons, hence the normalizing. With no camera the view counts as
// level.
float PlayerModelModule::CameraPitch() const {
    return cameraTrans ? NormalizeAngle(cameraTrans->localEulerAngles().x) : 0.0f;
}

bool PlayerModelModule::IsLookUp() const {
    return CameraPitch() < kLookUpAngle;
}

void PlayerModelModule::UpdateHandTransFree() {
    if (!handTrans || !cameraTrans) return;
    const float pitch = CameraPitch();
    if (pitch >= lowViewOffsetAngle) {
        // Looking low, the hands tilt with the view so they stay in the picture.
        const engine::Vector3 current = handTrans->eulerAngles();
        // Only the part of the pitch beyond the threshold tilts the hands, so the tilt grows from
        // nothing instead of jumping when the view crosses it. With a threshold of 20 and no x
        // offset, a pitch of 50 gives 30. These are world angles, unlike in the other branch.
        _handUpdateRot =
            engine::Quaternion::Euler(pitch - lowViewOffsetAngle + freeHandOffset.x,
                                      current.y + freeHandOffset.y, current.z + freeHandOffset.z);
        handTrans->SetRotation(engine::Quaternion::Lerp(handTrans->rotation(), _handUpdateRot, FollowStep));
    } else {
        // Above the threshold the pitch plays no part: the hands ease back to a fixed angle
        // relative to their parent.
        handTrans->SetLocalRotation(engine::Quaternion::Lerp(
            handTrans->localRotation(), engine::Quaternion::Euler(freeHandOffset), FollowStep));
    }
    // Grows linearly from zero at a level view to the full handOffsetZLowMaxFree straight down, so
    // a pitch of 45 gives half of it. Looking up adds no shift.
    _handOffsetLocalPosZ = pitch > 0.0f ? pitch * handOffsetZLowMaxFree / 90.0f : 0.0f;
    MoveHandTowardTarget(false);
}

void PlayerModelModule::UpdateHandTransPickItem(bool isInstant) {
    if (!handTrans || !cameraTrans) return;
    const float pitch = CameraPitch();
    // A carried item follows the whole camera pitch, with no threshold as in the free pose.
    _handUpdateRot = engine::Quaternion::Euler(cameraTrans->localEulerAngles() + carryItemHandOffset);
    handTrans->SetLocalRotation(
        isInstant ? _handUpdateRot
                  : engine::Quaternion::Lerp(handTrans->localRotation(), _handUpdateRot, FollowStep));
    // Both branches meet at the base value at pitch 0, so the hands do not jump there. With the
    // default fields, 45 down gives 0.2 - 0.1 = 0.1, and 45 up gives 0.2 + 0.05 = 0.25, the two
    // minus signs cancelling.
    _handOffsetLocalPosZ = pitch > 0.0f ? handOffsetZHoldingBase + pitch * handOffsetZLowMax / 90.0f
                                        : handOffsetZHoldingBase + pitch * handOffsetZHighMax / -90.0f;
    MoveHandTowardTarget(isInstant);
}

// A fixed share of the way each frame, so the hands trail the camera a little.
void PlayerModelModule::MoveHandTowardTarget(bool isInstant) {
    // Uses the shift the calling pose method has just stored, so that must be set first. Both
    // callers have also checked the two transforms, which are used here unchecked. The shift runs
    // along the camera's own forward axis.
    const engine::Vector3 target = cameraTrans->TransformPoint(
        _offsetPositionBetweenHandAndCam + engine::Vector3{0.0f, 0.0f, _handOffsetLocalPosZ});
    handTrans->SetPosition(isInstant ? target
                                     : engine::Vector3::Lerp(handTrans->position(), target, FollowStep));
}

void PlayerModelModule::SetFullBodyModelActive(bool isActive) {
    if (fullBodyModel) fullBodyModel->SetActive(isActive);
    // Listeners run before the hands are switched, so they still see the hands' earlier state.
    OnToggleFullBodyModel.Dispatch(isActive);
    ToggleHands(!isActive);
    if (isActive) return;
    // Clears the walking flag as the body goes away, so that it does not come back still in its
    // moving state.
    PlayerAnimationModule* animation = player ? player->AnimationModule() : nullptr;
    if (engine::Animator* body = animation ? animation->FullBodyAnimator() : nullptr)
        body->SetBool(AnimatorParam::IsMoving, false);
}

void PlayerModelModule::SetFullBodyModelLocalPosition(const engine::Vector3& localPosition) {
    if (fullBodyModel) fullBodyModel->transform()->SetLocalPosition(localPosition);
}

// A later toggle replaces a show still waiting, so a quick hide-show-hide leaves the hands hidden.
void PlayerModelModule::ToggleHands(bool isVisible) {
    engine::FrameScheduler& scheduler = engine::FrameScheduler::Current();
    scheduler.Kill(_handsRoutine);
    if (!isVisible) {
        SetHandsVisible(false);
        if (handBlendRotate) {
            // A swing from an earlier show may still be running and would turn the hands away from
            // the hidden angle, which is where the next show starts its half-second swing to zero.
            engine::Tweens::Kill(handBlendRotate.get());
            handBlendRotate->SetLocalEulerAngles(kHiddenHandRotation);
        }
        return;
    }
    engine::Handle<PlayerModelModule> self(this);
    // The handle is passed as a parameter because the coroutine keeps its parameters in its own
    // frame. A capture would live in the temporary lambda, which is gone by the time the wait
    // ends. The handle is then tested again, since the module may have been destroyed meanwhile.
    _handsRoutine = scheduler.Run([](engine::Handle<PlayerModelModule> self) -> engine::Routine {
        co_await engine::WaitForSeconds(kShowHandsDelay);
        if (!self) co_return;
        self->SetHandsVisible(true);
        if (self->handBlendRotate)
            engine::Tweens::LocalRotate(self->handBlendRotate.get(), engine::Vector3{}, kHandBlendRotateTime);
    }(self));
    _handsRoutine.CancelWith(gameObject());
}

void PlayerModelModule::SetHandsVisible(bool isVisible) {
    if (handModelMesh) handModelMesh->SetActive(isVisible);
    for (const engine::Handle<engine::GameObject>& object : activeWithHands)
        if (object) object->SetActive(isVisible);
}

void PlayerModelModule::BlendHandDefault() {
    BlendHandTo(handDefaultPos, handDefaultRot);
}

void PlayerModelModule::BlendHandThrowingDart() {
    BlendHandTo(handDartThrowPos, handDartThrowRot);
}

void PlayerModelModule::BlendHandTo(const engine::Vector3& localPosition, const engine::Vector3& localEuler) {
    if (!handTrans) return;
    // Ends a running blend or recoil first, as two tweens on the same transform would both write
    // its position.
    engine::Tweens::Kill(handTrans.get());
    engine::Tweens::LocalMove(handTrans.get(), localPosition, PoseBlendTime);
    engine::Tweens::LocalRotate(handTrans.get(), localEuler, PoseBlendTime);
}

void PlayerModelModule::RecoilHand(float duration, float backAmount, float upAmount) {
    if (!handTrans) return;
    engine::Transform* hands = handTrans.get();
    engine::Tweens::Kill(hands);
    // Read after the kill, so no tween is still moving the hands; the last step returns to exactly
    // this point. The kick takes 0.075 seconds each way, so a duration of 0.1 makes 0.25 in all.
    const engine::Vector3 rest = hands->localPosition();
    engine::Sequence recoil = engine::Tweens::CreateSequence();
    recoil
        .Append(engine::Tweens::LocalMove(hands, rest + engine::Vector3{0.0f, upAmount, -backAmount},
                                          kRecoilMoveTime)
                    .SetEase(engine::Ease::OutQuad))
        .AppendInterval(duration)
        .Append(engine::Tweens::LocalMove(hands, rest, kRecoilMoveTime).SetEase(engine::Ease::OutQuad));
    // Ties the whole sequence to the hands, so that Tweens::Kill on them, here or in BlendHandTo,
    // also stops the hold and the return.
    recoil.SetTarget(hands);
}

void PlayerModelModule::SetLayerHandDefault() {
    LayerManager* layers = LayerManager::Instance();
    if (handTrans && layers) layers->SetLayer(handTrans->gameObject(), Layer::Default());
}

void PlayerModelModule::ResetLayerHandFPV() {
    LayerManager* layers = LayerManager::Instance();
    if (handTrans && layers) layers->ResetLayer(handTrans->gameObject());
}
