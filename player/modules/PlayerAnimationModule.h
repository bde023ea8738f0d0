#pragma once

#include <functional>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/data/SerializedDictionary.h"
#include "player/interaction/CarryType.h"
#include "player/modules/PlayerBaseModule.h"
#include "player/modules/PlayerTppAnimationMode.h"

namespace engine {
struct AnimationClip;
class Animator;
class Rig;
class RigBuilder;
class TwoBoneIKConstraint;
}  // namespace engine
class CharacterAnimationBase;
class FollowTransform;
class IKConstraintControllerBase;

// Drives the player's two animated bodies: the first-person hands (pick and release on their animator,
// one-shot punches, throws and inspecting on their clip player) and the full body (move parameters,
// ride clips, the zipline pose, the skateboard rig's foot weights), and the IK holds on carried items.
class PlayerAnimationModule : public PlayerBaseModule {
public:
    using Callback = std::function<void()>;
    static constexpr float ActionFade = 0.2f;
    static constexpr float PunchReleaseTime = 1.0f;
    static constexpr float PunchCooldownAfterHit = 0.25f;
    static constexpr const char* DelayResetPunchId = "DelayResetPunch";

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Animator> fullBodyAnimator;
    engine::Handle<CharacterAnimationBase> characterAnimation;
    engine::Handle<CharacterAnimationBase> fullBodyCharacterAnimation;
    SerializedDictionary<CarryType, engine::Handle<IKConstraintControllerBase>> carryItemIKMap;
    std::vector<const engine::AnimationClip*> punchAnims;
    const engine::AnimationClip* throwAnim = nullptr;
    const engine::AnimationClip* inspectAnim = nullptr;
    const engine::AnimationClip* driveCarAnim = nullptr;
    const engine::AnimationClip* playSwingAnim = nullptr;
    const engine::AnimationClip* playSeesawAnim = nullptr;
    const engine::AnimationClip* playCarouselAnim = nullptr;
    const engine::AnimationClip* sitBenchAnim = nullptr;
    engine::Handle<engine::Rig> SkateboardRig;
    engine::Handle<engine::RigBuilder> RigBuilder;
    engine::Handle<engine::TwoBoneIKConstraint> BowDrawConstraint;
    engine::Handle<engine::TwoBoneIKConstraint> LeftFootTwoBoneConstraint;
    engine::Handle<engine::TwoBoneIKConstraint> RightFootTwoBoneConstraint;
    engine::Handle<FollowTransform> BowDrawConstraintTarget;
    engine::Handle<FollowTransform> LeftFootIkTarget;
    engine::Handle<FollowTransform> RightFootIkTarget;

    engine::Animator* HandAnimator() const { return animator.get(); }
    engine::Animator* FullBodyAnimator() const { return fullBodyAnimator.get(); }
    CharacterAnimationBase* CharacterAnimation() const { return characterAnimation.get(); }
    CharacterAnimationBase* FullBodyCharacterAnimation() const { return fullBodyCharacterAnimation.get(); }
    const engine::AnimationClip* DriveCarAnim() const { return driveCarAnim; }
    const engine::AnimationClip* PlaySwingAnim() const { return playSwingAnim; }
    const engine::AnimationClip* PlaySeesawAnim() const { return playSeesawAnim; }
    const engine::AnimationClip* PlayCarouselAnim() const { return playCarouselAnim; }
    const engine::AnimationClip* SitBenchlAnim() const { return sitBenchAnim; }

    void Init(Player* playerParam) override;
    void PickItem(CarryType carryType);
    void ReleaseItem();
    void ReleaseRide();
    void DisableAllCarryIK();
    void TryEnableCarryIK(CarryType type);
    void TogglePlayZipline(bool isPlayZipline);
    void SetTppAnimationMode(PlayerTppAnimationMode animationMode);
    void SetFootsIKWeight(float weight);
    void ResetIKTargets();

    bool IsPunching() const { return _isPunching; }
    void SimplePunch(Callback onPunchHit);
    void HandlePunchHit();

    float ThrowDuration() const;
    // The callback runs once: at the clip's throw event, or, if the clip never gets there, when
    // another clip replaces it on the hands or once the clip's length has passed.
    void Throw(Callback onThrow);
    void HandleThrow();
    bool IsThrowPending() const { return static_cast<bool>(_onThrow); }

    void StartInspect();
    void StopInspect();

    void Update() override;

private:
    void ResetPunch();

    engine::Vector3 _leftFootTargetLocalPos;
    engine::Vector3 _rightFootTargetLocalPos;
    Callback _onPunchHit;
    Callback _onThrow;
    engine::Handle<engine::AnimationState> _throwState;
    bool _isPunching = false;
};
