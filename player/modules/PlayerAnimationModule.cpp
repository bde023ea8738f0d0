/*
 * Plays the hands' and body's animations and ties game actions to moments in their clips.
 * SimplePunch and Throw each store a callback and start a clip; HandlePunchHit and HandleThrow,
 * reached from clip events, take the callback out and run it. Neither depends on the event alone:
 * a delayed call frees the punch, and a timer and the check in Update complete the throw. Init has
 * to run before ResetIKTargets, which returns the feet targets to the positions saved there.
 */
#include "player/modules/PlayerAnimationModule.h"

#include <utility>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBuilder.h"
#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/async/Tweens.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"
#include "framework/anim/CharacterAnimationBase.h"
#include "framework/anim/IKConstraintControllerBase.h"
#include "framework/layers/AnimatorParam.h"
#include "framework/utils/FollowTransform.h"
#include "player/Player.h"
#include "player/modules/IPlayerInteraction.h"
#include "player/modules/PlayerInteractModule.h"

namespace {
const engine::EnumRegistration<PlayerTppAnimationMode> tppModeNames({{"Walk", 0}, {"Skateboarding", 1}});
const engine::TypeRegistration<PlayerAnimationModule> registration("PlayerAnimationModule", [](auto& t) {
    t.template Base<PlayerBaseModule>();
    t.Field("animator", &PlayerAnimationModule::animator)
        .Field("fullBodyAnimator", &PlayerAnimationModule::fullBodyAnimator)
        .Field("characterAnimation", &PlayerAnimationModule::characterAnimation)
        .Field("fullBodyCharacterAnimation", &PlayerAnimationModule::fullBodyCharacterAnimation)
        .Field("carryItemIKMap", &PlayerAnimationModule::carryItemIKMap)
        .Field("punchAnims", &PlayerAnimationModule::punchAnims)
        .Field("throwAnim", &PlayerAnimationModule::throwAnim)
        .Field("inspectAnim", &PlayerAnimationModule::inspectAnim)
        .Field("driveCarAnim", &PlayerAnimationModule::driveCarAnim)
        .Field("playSwingAnim", &PlayerAnimationModule::playSwingAnim)
        .Field("playSeesawAnim", &PlayerAnimationModule::playSeesawAnim)
        .Field("playCarouselAnim", &PlayerAnimationModule::playCarouselAnim)
        .Field("sitBenchAnim", &PlayerAnimationModule::sitBenchAnim)
        .Field("SkateboardRig", &PlayerAnimationModule::SkateboardRig)
        .Field("RigBuilder", &PlayerAnimationModule::RigBuilder)
        .Field("BowDrawConstraint", &PlayerAnimationModule::BowDrawConstraint)
        .Field("LeftFootTwoBoneConstraint", &PlayerAnimationModule::LeftFootTwoBoneConstraint)
        .Field("RightFootTwoBoneConstraint", &PlayerAnimationModule::RightFootTwoBoneConstraint)
        .Field("BowDrawConstraintTarget", &PlayerAnimationModule::BowDrawConstraintTarget)
        .Field("LeftFootIkTarget", &PlayerAnimationModule::LeftFootIkTarget)
        .Field("RightFootIkTarget", &PlayerAnimationModule::RightFootIkTarget)
        .Method("ResetIKTargets", &PlayerAnimationModule::ResetIKTargets)
        .Method("ReleaseItem", &PlayerAnimationModule::ReleaseItem)
        .Method("ReleaseRide", &PlayerAnimationModule::ReleaseRide)
        .Method("DisableAllCarryIK", &PlayerAnimationModule::DisableAllCarryIK)
        .Method("TogglePlayZipline", &PlayerAnimationModule::TogglePlayZipline)
        .Method("SetFootsIKWeight", &PlayerAnimationModule::SetFootsIKWeight)
        .Method("HandlePunchHit", &PlayerAnimationModule::HandlePunchHit)
        .Method("HandleThrow", &PlayerAnimationModule::HandleThrow)
        .Method("StartInspect", &PlayerAnimationModule::StartInspect)
        .Method("StopInspect", &PlayerAnimationModule::StopInspect);
});

// Must match the method name registered above, since Invoke and CancelInvoke are given the method
// as a string.
const char* const kHandleThrow = "HandleThrow";
}  // namespace

void PlayerAnimationModule::Init(Player* playerParam) {
    PlayerBaseModule::Init(playerParam);
    // Saved while the targets are still at rest. Calling Init again with the feet on a board would
    // save the board's pose as the rest position.
    if (LeftFootIkTarget) _leftFootTargetLocalPos = LeftFootIkTarget->transform()->localPosition();
    if (RightFootIkTarget) _rightFootTargetLocalPos = RightFootIkTarget->transform()->localPosition();
}

void PlayerAnimationModule::PickItem(CarryType carryType) {
    engine::Animator* hands = animator.get();
    if (!hands) return;
    // Set before the trigger, so the index is already in place when the animator reacts to the
    // trigger.
    hands->SetInteger(AnimatorParam::HandPickIndex, static_cast<int>(carryType));
    switch (carryType) {
        case CarryType::TwoHand: {
            // Both hands just close on it: there is no clip moment to wait for.
            hands->SetTrigger(AnimatorParam::PickTwoHand);
            IPlayerInteraction* interaction = player ? player->InteractModule() : nullptr;
            if (interaction) interaction->TryPickCurrentCarryingItem();
            break;
        }
        // The one-handed picks are not completed here: their clip does it through the listener's
        // PickCurrentItem.
        case CarryType::RightHandTight:
            hands->SetTrigger(AnimatorParam::PickRightHandTight);
            break;
        // Every other carry type is held loosely, including one added to the enum without a case
        // of its own.
        default:
            hands->SetTrigger(AnimatorParam::PickRightHandLoose);
            break;
    }
}

void PlayerAnimationModule::ReleaseItem() {
    if (animator) animator->SetTrigger(AnimatorParam::Release);
}

// The IK holds go along with the ride, or they would keep pulling the hands after the riding pose
// has ended. They are dropped even when there is no hand animator.
void PlayerAnimationModule::ReleaseRide() {
    if (animator) animator->SetBool(AnimatorParam::IsRiding, false);
    DisableAllCarryIK();
}

// Goes through the whole map, as no record is kept of which controller is on.
void PlayerAnimationModule::DisableAllCarryIK() {
    for (auto& [type, controller] : carryItemIKMap)
        if (controller) controller->Disable();
}

// Leaves the other controllers as they are, so changing from one carry type to another needs
// DisableAllCarryIK in between. A type with no entry, or with an empty one, is skipped.
void PlayerAnimationModule::TryEnableCarryIK(CarryType type) {
    const engine::Handle<IKConstraintControllerBase>* controller = carryItemIKMap.Find(type);
    if (controller && *controller) (*controller)->Enable();
}

void PlayerAnimationModule::TogglePlayZipline(bool isPlayZipline) {
    if (fullBodyAnimator) fullBodyAnimator->SetBool(AnimatorParam::IsPlayZipline, isPlayZipline);
}

// The enum's number is itself the parameter value, so renumbering the modes would also change what
// the animator receives.
void PlayerAnimationModule::SetTppAnimationMode(PlayerTppAnimationMode animationMode) {
    if (fullBodyAnimator)
        fullBodyAnimator->SetFloat(AnimatorParam::MoveMode, static_cast<float>(animationMode));
}

// Rig and feet get the same weight so that they blend together. The value is passed on unclamped.
void PlayerAnimationModule::SetFootsIKWeight(float weight) {
    if (SkateboardRig) SkateboardRig->weight = weight;
    if (LeftFootTwoBoneConstraint) LeftFootTwoBoneConstraint->weight = weight;
    if (RightFootTwoBoneConstraint) RightFootTwoBoneConstraint->weight = weight;
}

// Off the board the feet targets go back under the body.
void PlayerAnimationModule::ResetIKTargets() {
    for (auto [target, rest] : {std::pair{LeftFootIkTarget.get(), _leftFootTargetLocalPos},
                                std::pair{RightFootIkTarget.get(), _rightFootTargetLocalPos}}) {
        if (!target) continue;
        // Following has to stop first, or the target would be moved away again from the rest
        // position set next.
        target->SetTarget(nullptr);
        target->transform()->SetLocalPosition(rest);
        // Init saves positions only, so the rest rotation is taken to be identity.
        target->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
}

// Punches do not queue: a call made during another punch, or with no clips to play, is dropped and
// its callback never runs.
void PlayerAnimationModule::SimplePunch(Callback onPunchHit) {
    if (_isPunching || !characterAnimation || punchAnims.empty()) return;
    _isPunching = true;
    _onPunchHit = std::move(onPunchHit);
    // With three clips this asks for Range(0, 3); the upper end has to be exclusive for the index
    // to stay within 0 to 2.
    const engine::AnimationClip* clip =
        punchAnims[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(punchAnims.size())))];
    // Takes the hands from whatever clip was playing. A throw that loses its clip this way is
    // completed by the next Update.
    characterAnimation->StopAction();
    characterAnimation->Action(clip, true, {}, ActionFade);
    // A punch whose clip never reaches its hit is let go anyway.
    engine::Tweens::Kill(DelayResetPunchId);
    // The delayed call can outlive this module, so it captures a handle and checks it instead of
    // capturing a bare this.
    engine::Handle<PlayerAnimationModule> self(this);
    engine::Tweens::DelayedCall(
        PunchReleaseTime,
        [self] {
            if (self) self->ResetPunch();
        },
        true)
        .SetId(DelayResetPunchId);
}

void PlayerAnimationModule::HandlePunchHit() {
    if (Callback hit = std::move(_onPunchHit)) {
        // A moved-from std::function may still hold something, so it is emptied explicitly. A
        // second hit event in the same punch then finds no callback.
        _onPunchHit = {};
        hit();
    }
    // The cooldown replaces the longer fallback started by SimplePunch. A hit 0.4 s into the punch
    // allows the next one at 0.65 s instead of 1 s.
    engine::Tweens::Kill(DelayResetPunchId);
    engine::Handle<PlayerAnimationModule> self(this);
    engine::Tweens::DelayedCall(
        PunchCooldownAfterHit,
        [self] {
            if (self) self->ResetPunch();
        },
        true)
        .SetId(DelayResetPunchId);
}

// The one place that clears the flag, reached only through the delayed calls. Killing such a call
// without starting another would block punching for good.
void PlayerAnimationModule::ResetPunch() {
    _isPunching = false;
}

// In seconds, and zero without a clip, in which case Throw completes at once.
float PlayerAnimationModule::ThrowDuration() const {
    return throwAnim ? throwAnim->length : 0.0f;
}

void PlayerAnimationModule::Throw(Callback onThrow) {
    // A throw still waiting for its moment is let go first, so its item never sticks in the hand.
    HandleThrow();
    _onThrow = std::move(onThrow);
    _throwState = nullptr;
    if (characterAnimation && throwAnim) {
        characterAnimation->Action(throwAnim, true, {}, ActionFade);
        // Read right after the clip starts, while the layer's current state is the throw's own.
        // Update later compares against it to notice that the clip has been replaced.
        if (engine::AnimationLayer* layer = characterAnimation->ActionLayer())
            _throwState = layer->CurrentState();
    }
    // With no state to watch, the throw is completed here, so the callback can run before Throw
    // returns.
    if (!_throwState) {
        HandleThrow();
        return;
    }
    // Started last, because the HandleThrow call at the top cancels any timer of this name.
    Invoke(kHandleThrow, ThrowDuration());
}

// The single way out for a throw: the clip event, the timer, Update and a following throw all end
// here. With no throw pending it does nothing, so a late or repeated call is harmless.
void PlayerAnimationModule::HandleThrow() {
    CancelInvoke(kHandleThrow);
    _throwState = nullptr;
    // The member is emptied before the callback runs, so the callback never runs twice, and one
    // that starts a new throw does not have its new callback wiped afterwards.
    Callback thrown = std::move(_onThrow);
    _onThrow = {};
    if (thrown) thrown();
}

// The throw clip can lose the hands before its event (a punch, an inspect, a stop): the throw
// happens then rather than never.
void PlayerAnimationModule::Update() {
    // A stored callback is what marks a throw as pending; without one, whatever plays on the hands
    // is ignored.
    if (!_onThrow) return;
    engine::AnimationLayer* layer = characterAnimation ? characterAnimation->ActionLayer() : nullptr;
    engine::AnimationState* state = _throwState.get();
    // Compares states and not clips, so what counts is the very playback that Throw started. A
    // destroyed state leaves the handle empty and counts as lost too.
    if (!state || !layer || layer->CurrentState() != state || !state->isPlaying()) HandleThrow();
}

// Inspecting uses the same action layer as punches and throws, so starting it during a throw makes
// Update complete that throw.
void PlayerAnimationModule::StartInspect() {
    if (characterAnimation && inspectAnim) characterAnimation->Action(inspectAnim, false, {}, ActionFade);
}

void PlayerAnimationModule::StopInspect() {
    engine::AnimationLayer* layer = characterAnimation ? characterAnimation->ActionLayer() : nullptr;
    engine::AnimationState* current = layer ? layer->CurrentState() : nullptr;
    // Ends the action only while the inspect clip is still the current one; otherwise a punch or
    // throw that has replaced it would be cut short. A non-null current implies that
    // characterAnimation is set.
    if (current && current->clip() == inspectAnim) characterAnimation->EndAction();
}
