/*
 * Plays one action at a time on the clip player's action layer and tidies up after it. The Action
 * variants meet in Play, which starts the state, binds its end event and may schedule ResetAction.
 * The end event fades the layer out, while the timed reset clears the mask and the current
 * transition. ActionIEnumerator starts its state itself and then waits. All of it depends on Awake
 * having found the layer.
 */
#include "framework/anim/CharacterAnimationBase.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLayer.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<CharacterAnimationBase> registration("CharacterAnimationBase", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("clipPlayer", &CharacterAnimationBase::clipPlayer)
        .Field("test", &CharacterAnimationBase::test)
        .Method("EndAction", &CharacterAnimationBase::EndAction)
        .Method("StopAction", &CharacterAnimationBase::StopAction)
        .Method("EndCurrentAnimation", &CharacterAnimationBase::EndCurrentAnimation)
        .Method("ResetAction", &CharacterAnimationBase::ResetAction)
        .Method("TestAction", &CharacterAnimationBase::TestAction);
});

// Invoke and CancelInvoke are given the method by name, so keep this the same as the string
// registered for it above.
const char* const kResetAction = "ResetAction";

float ClipLength(const engine::AnimationClip* clip) {
    return clip ? clip->length : 0.0f;
}
}  // namespace

// Looks for a clip player on the same object only when none was assigned. Without one the action
// layer stays null, and playing or ending actions does nothing.
void CharacterAnimationBase::Awake() {
    if (!clipPlayer) clipPlayer = GetComponent<engine::ClipPlayer>();
    if (!clipPlayer) {
        engine::Debug::LogWarning(gameObject()->name() + ": character animation has no clip player");
        return;
    }
    _actionLayer = clipPlayer->Layer(static_cast<int>(CharacterAnimationLayer::Action));
}

void CharacterAnimationBase::ScheduleReset(float after) {
    // Drops the reset of an earlier action, which would otherwise clear the mask and transition of
    // the new one partway through.
    CancelInvoke(kResetAction);
    Invoke(kResetAction, after);
}

void CharacterAnimationBase::Action(const engine::AnimationClip* clip, bool autoEnd,
                                    EndCallback customEndAction, float fadeDuration) {
    Play(clip, nullptr, nullptr, autoEnd, std::move(customEndAction), fadeDuration);
}

void CharacterAnimationBase::Action(const engine::AnimationTransition& transition, bool autoEnd,
                                    EndCallback customEndAction, float fadeDuration) {
    Play(nullptr, &transition, nullptr, autoEnd, std::move(customEndAction), fadeDuration);
}

void CharacterAnimationBase::ActionWithMask(const engine::AnimationTransition& transition,
                                            const engine::AvatarMask* mask, bool autoEnd,
                                            EndCallback customEndAction, float fadeDuration) {
    Play(nullptr, &transition, mask, autoEnd, std::move(customEndAction), fadeDuration);
}

// Callers pass either a clip or a transition and leave the other null; the transition wins where
// both are looked at. A null mask removes the one left by the previous action.
void CharacterAnimationBase::Play(const engine::AnimationClip* clip,
                                  const engine::AnimationTransition* transition,
                                  const engine::AvatarMask* mask, bool autoEnd, EndCallback customEndAction,
                                  float fadeDuration) {
    if (!_actionLayer) return;
    CancelInvoke(kResetAction);
    const float length = transition ? transition->length() : ClipLength(clip);
    // A 1.5 second clip with a 0.2 second fade is reset after 1.7 seconds. Without autoEnd nothing
    // is scheduled, so the mask stays until ResetAction or the next Play.
    if (autoEnd) Invoke(kResetAction, length + fadeDuration);

    // The same clip again starts from its first frame instead of fading back into the running state.
    engine::AnimationState* running = _actionLayer->CurrentState();
    const engine::AnimationClip* shown = transition ? transition->clip : clip;
    // A mixer is recognised by the state the layer holds for its transition rather than by a clip.
    const bool same =
        running && ((shown && running->clip() == shown) ||
                    (transition && transition->isMixer() && _actionLayer->FindState(transition) == running));
    if (same) running->Destroy();

    _actionLayer->SetMask(mask);
    engine::AnimationState* state =
        transition ? _actionLayer->Play(*transition, fadeDuration, engine::FadeMode::FixedSpeed)
                   : _actionLayer->Play(clip, fadeDuration, engine::FadeMode::FixedSpeed);
    if (!state) return;
    BindEnd(state, autoEnd, std::move(customEndAction));
    // Only the address is kept, so the transition must outlive its use here.
    if (transition) _currentTransition = transition;
}

// The state's end event becomes the caller's callback, then the fade-out; the previous one is dropped.
void CharacterAnimationBase::BindEnd(engine::AnimationState* state, bool autoEnd,
                                     EndCallback customEndAction) {
    // With nothing to do at the end, clearing the event keeps a callback from an earlier play off
    // this state.
    if (!customEndAction && !autoEnd) {
        state->ClearEndEvent();
        return;
    }
    // The event may fire after this component is gone, so it holds a handle instead of a bare
    // this. The handle is tested after the custom callback, which might itself destroy the
    // component.
    engine::Handle<CharacterAnimationBase> self(this);
    state->SetEndEvent([self, customEndAction, autoEnd] {
        if (customEndAction) customEndAction();
        if (autoEnd && self) self->EndAction();
    });
}

// The transition is held by reference across the routine, so it must stay alive until the routine
// has run. Unlike Play, this schedules the reset whatever autoEnd says, and it leaves the layer's
// mask as it was.
engine::Routine CharacterAnimationBase::ActionIEnumerator(const engine::AnimationTransition& transition,
                                                          bool autoEnd, EndCallback customEndAction,
                                                          float fadeDuration) {
    // Without a layer the routine finishes at once, with no wait and no callback.
    if (!_actionLayer) co_return;
    const float wait = transition.length() + fadeDuration;
    ScheduleReset(wait);
    engine::AnimationState* state =
        _actionLayer->Play(transition, fadeDuration, engine::FadeMode::FixedSpeed);
    if (state) {
        BindEnd(state, autoEnd, std::move(customEndAction));
        _currentTransition = &transition;
    }
    co_await engine::WaitForSeconds(wait);
}

// Fades the whole layer to zero weight but leaves the mask and current transition alone.
void CharacterAnimationBase::EndAction() {
    if (_actionLayer) _actionLayer->StartFade(0.0f, FadeDuration);
}

// Stops the layer directly, without the fade that EndAction uses.
void CharacterAnimationBase::StopAction() {
    if (_actionLayer) _actionLayer->Stop();
}

void CharacterAnimationBase::EndCurrentAnimation() {
    EndAction();
    _currentTransition = nullptr;
}

// Ends the action only if this very transition object is the current one, so a caller cannot cut
// off an action started by another. A copy with equal contents does not match.
void CharacterAnimationBase::EndClipAnimation(const engine::AnimationTransition& transition) {
    if (_currentTransition == &transition) EndCurrentAnimation();
}

// Bookkeeping only: the layer is neither faded nor stopped here.
void CharacterAnimationBase::ResetAction() {
    _currentTransition = nullptr;
    if (_actionLayer) _actionLayer->SetMask(nullptr);
}

void CharacterAnimationBase::TestAction() {
    Action(test, true, {}, FadeDuration);
}
