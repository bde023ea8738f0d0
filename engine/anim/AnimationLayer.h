#pragma once

#include <memory>
#include <vector>

#include "engine/anim/FadeMode.h"

namespace engine {

struct AnimationClip;
struct AnimationTransition;
class AnimationGraph;
class AnimationState;
class AvatarMask;

// One indexed layer of a graph: its states (one per clip or mixer transition), weight with its fade,
// speed and mask. Playing a state fades it in and every other state of the layer out.
class AnimationLayer {
public:
    AnimationLayer(AnimationGraph& graph, int index);
    ~AnimationLayer();
    AnimationLayer(const AnimationLayer&) = delete;
    AnimationLayer& operator=(const AnimationLayer&) = delete;

    AnimationGraph& graph() const { return _graph; }
    int index() const { return _index; }

    float weight() const { return _weight; }
    // Sets the weight at once (a tween drives it through this) and ends any layer fade.
    void SetWeight(float weight);
    float targetWeight() const { return _targetWeight; }
    bool isFading() const { return _fadeSpeed > 0.0f; }
    // Fixed-speed fade of the layer; a fade-out that completes stops the layer's states.
    void StartFade(float targetWeight, float duration);
    // Weight 0 and every state stopped, at once.
    void Stop();

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    const AvatarMask* mask() const { return _mask; }
    void SetMask(const AvatarMask* mask) { _mask = mask; }

    // The state played last (or null).
    AnimationState* CurrentState() const { return _current; }

    // A bare clip: this play's events are cleared. A transition: its speed, end time and events
    // are applied, and without a fade argument its own fade length is used. A null or invalid
    // clip or transition is reported and plays nothing (null is returned).
    AnimationState* Play(const AnimationClip* clip, float fadeDuration = 0.0f,
                         FadeMode mode = FadeMode::FixedSpeed);
    AnimationState* Play(const AnimationTransition& transition);
    AnimationState* Play(const AnimationTransition& transition, float fadeDuration,
                         FadeMode mode = FadeMode::FixedSpeed);
    AnimationState* Play(AnimationState* state, float fadeDuration = 0.0f,
                         FadeMode mode = FadeMode::FixedSpeed);

    AnimationState* GetState(const AnimationClip* clip) const;
    AnimationState* GetState(const AnimationTransition& transition) const;
    AnimationState* GetOrCreateState(const AnimationClip* clip);
    AnimationState* GetOrCreateState(const AnimationTransition& transition);
    // A clip state under a caller's key (the animator keys states by its own state data).
    AnimationState* GetOrCreateState(const void* key, const AnimationClip* clip);
    // The state under a key (a clip, a mixer transition or a caller's key), or null.
    AnimationState* FindState(const void* key) const;
    void DestroyState(AnimationState* state);

    const std::vector<std::unique_ptr<AnimationState>>& states() const { return _states; }

private:
    friend class AnimationGraph;

    AnimationState* StartPlay(AnimationState* state, float fadeDuration, FadeMode mode);
    // Returns true when a fade-out completed this step.
    bool UpdateFade(float deltaTime);

    AnimationGraph& _graph;
    int _index;
    float _weight;  // 1 on layer 0; higher layers show nothing until played
    float _targetWeight;
    float _fadeSpeed = 0.0f;
    float _speed = 1.0f;
    const AvatarMask* _mask = nullptr;
    AnimationState* _current = nullptr;
    std::vector<std::unique_ptr<AnimationState>> _states;  // creation order
};

}  // namespace engine
