#pragma once

#include <functional>

#include "engine/anim/AnimationTransition.h"
#include "engine/async/Routine.h"
#include "engine/core/Handle.h"
#include "framework/core/QzMonoBehaviour.h"

namespace engine {
struct AnimationClip;
class AnimationLayer;
class AnimationState;
class AvatarMask;
class ClipPlayer;
}  // namespace engine

// Layers of a character's clip player, shared by every animation component on it.
enum class CharacterAnimationLayer { Movement = 0, Action = 1, Face = 2, Eyes = 3 };

// Plays one-shot actions (throws, punches, eating, falls, waves) on the action layer over the
// movement layer, and ends them: by themselves at the clip's end, or when the caller says.
class CharacterAnimationBase : public QzMonoBehaviour {
public:
    static constexpr float FadeDuration = 0.2f;
    using EndCallback = std::function<void()>;

    engine::Handle<engine::ClipPlayer> clipPlayer;
    engine::AnimationTransition test;

    void Action(const engine::AnimationClip* clip, bool autoEnd = true, EndCallback customEndAction = {},
                float fadeDuration = FadeDuration);
    void Action(const engine::AnimationTransition& transition, bool autoEnd = true,
                EndCallback customEndAction = {}, float fadeDuration = FadeDuration);
    void ActionWithMask(const engine::AnimationTransition& transition, const engine::AvatarMask* mask,
                        bool autoEnd = true, EndCallback customEndAction = {},
                        float fadeDuration = FadeDuration);
    // The same as a routine to wait on: it ends the clip's length plus the fade after the start.
    engine::Routine ActionIEnumerator(const engine::AnimationTransition& transition, bool autoEnd = true,
                                      EndCallback customEndAction = {}, float fadeDuration = FadeDuration);
    void EndAction();
    void StopAction();
    void EndCurrentAnimation();
    void EndClipAnimation(const engine::AnimationTransition& transition);
    void ResetAction();
    void TestAction();

    const engine::AnimationTransition* CurrentTransition() const { return _currentTransition; }
    engine::AnimationLayer* ActionLayer() const { return _actionLayer; }

    void Awake() override;

private:
    void Play(const engine::AnimationClip* clip, const engine::AnimationTransition* transition,
              const engine::AvatarMask* mask, bool autoEnd, EndCallback customEndAction, float fadeDuration);
    void ScheduleReset(float after);
    void BindEnd(engine::AnimationState* state, bool autoEnd, EndCallback customEndAction);

    engine::AnimationLayer* _actionLayer = nullptr;
    // The caller's own transition; callers keep theirs as fields, so the address names it.
    const engine::AnimationTransition* _currentTransition = nullptr;
};
