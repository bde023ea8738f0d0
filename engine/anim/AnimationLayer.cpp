/*
 * Owns the states of one layer and decides which of them shows. The Play overloads find or make a
 * state by key, clear what its former play left, apply a transition's settings if there is one,
 * and meet in StartPlay, which brings that state in and sends the others out. The layer and each
 * state have separate weights and fades; the graph advances both and multiplies the weights to
 * tell whether a state is visible.
 */
#include "engine/anim/AnimationLayer.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/AnimationTransition.h"
#include "engine/anim/ClipState.h"
#include "engine/anim/LinearMixerState.h"
#include "engine/core/Debug.h"

namespace engine {

// _targetWeight is initialised from _weight, which relies on _weight being declared first in the
// class.
AnimationLayer::AnimationLayer(AnimationGraph& graph, int index)
    : _graph(graph), _index(index), _weight(index == 0 ? 1.0f : 0.0f), _targetWeight(_weight) {}

AnimationLayer::~AnimationLayer() = default;

void AnimationLayer::SetWeight(float weight) {
    _weight = std::max(0.0f, weight);
    _targetWeight = _weight;
    _fadeSpeed = 0.0f;
}

void AnimationLayer::StartFade(float targetWeight, float duration) {
    targetWeight = std::max(0.0f, targetWeight);
    _targetWeight = targetWeight;
    if (duration <= 0.0f || _weight == targetWeight) {
        _weight = targetWeight;
        _fadeSpeed = 0.0f;
        if (targetWeight == 0.0f) Stop();
        return;
    }
    // The speed is for a full 0 to 1 change, whatever the distance: from 0.5 to 0 with duration 2
    // the speed is 0.5 per second and the fade ends after 1 second.
    _fadeSpeed = 1.0f / duration;
}

bool AnimationLayer::UpdateFade(float deltaTime) {
    if (_fadeSpeed <= 0.0f) return false;
    const float step = _fadeSpeed * deltaTime;
    // Landing on the target when it is within one step prevents overshoot: with 0.1 left and a
    // step of 0.25 the weight becomes the target exactly. The caller does the stopping when this
    // returns true, as Stop would reset state times before the step has used them.
    if (std::abs(_targetWeight - _weight) <= step) {
        _weight = _targetWeight;
        _fadeSpeed = 0.0f;
        return _weight == 0.0f;
    }
    _weight += _targetWeight > _weight ? step : -step;
    return false;
}

// The states stay in the list with their events, and _current still points to the state played
// last.
void AnimationLayer::Stop() {
    _weight = 0.0f;
    _targetWeight = 0.0f;
    _fadeSpeed = 0.0f;
    for (auto& s : _states)
        s->Stop();
}

AnimationState* AnimationLayer::FindState(const void* key) const {
    for (const auto& s : _states)
        if (s->_key == key) return s.get();
    return nullptr;
}

AnimationState* AnimationLayer::GetState(const AnimationClip* clip) const {
    return clip ? FindState(clip) : nullptr;
}

// A mixer is found by the address of its transition, so a copy of the transition is a different
// key. Other transitions share the state of their clip with bare clip plays.
AnimationState* AnimationLayer::GetState(const AnimationTransition& transition) const {
    return transition.isMixer() ? FindState(&transition) : GetState(transition.clip);
}

AnimationState* AnimationLayer::GetOrCreateState(const AnimationClip* clip) {
    if (!clip) {
        Debug::LogWarning("layer " + std::to_string(_index) + ": cannot make a state without a clip");
        return nullptr;
    }
    return GetOrCreateState(clip, clip);
}

AnimationState* AnimationLayer::GetOrCreateState(const void* key, const AnimationClip* clip) {
    // An existing state wins: `clip` is used only when the key is new.
    if (AnimationState* found = FindState(key)) return found;
    _states.push_back(std::unique_ptr<AnimationState>(new ClipState(*this, key, clip)));
    return _states.back().get();
}

AnimationState* AnimationLayer::GetOrCreateState(const AnimationTransition& transition) {
    if (!transition.isValid()) {
        Debug::LogWarning("layer " + std::to_string(_index) + ": the transition has no clip to play");
        return nullptr;
    }
    if (!transition.isMixer()) {
        // The transition's speed is applied only to a new state here, so fetching an existing one
        // leaves its current speed alone. Play sets the speed in either case.
        const bool made = !FindState(transition.clip);
        AnimationState* state = GetOrCreateState(transition.clip);
        if (made) state->SetSpeed(transition.speed);
        return state;
    }
    // Mixers are keyed by their transition, as their children do not name one clip.
    if (AnimationState* found = FindState(&transition)) return found;
    auto* mixer = new LinearMixerState(*this, &transition, transition.mixer);
    mixer->SetParameter(transition.parameter);
    mixer->SetSpeed(transition.speed);
    _states.push_back(std::unique_ptr<AnimationState>(mixer));
    return mixer;
}

void AnimationLayer::DestroyState(AnimationState* state) {
    auto it =
        std::find_if(_states.begin(), _states.end(), [state](const auto& s) { return s.get() == state; });
    if (it == _states.end()) return;
    if (_current == state) _current = nullptr;
    // Moved out before the erase, so the state is destroyed on return, when neither the list nor
    // _current refers to it.
    std::unique_ptr<AnimationState> doomed = std::move(*it);
    _states.erase(it);
}

AnimationState* AnimationLayer::Play(const AnimationClip* clip, float fadeDuration, FadeMode mode) {
    AnimationState* state = GetOrCreateState(clip);
    if (!state) return nullptr;
    // Events and end callbacks set before a play are lost here; callers add them to the state that
    // Play returns.
    state->ClearEvents();
    return StartPlay(state, fadeDuration, mode);
}

AnimationState* AnimationLayer::Play(const AnimationTransition& transition) {
    return Play(transition, transition.fadeDuration, FadeMode::FixedSpeed);
}

AnimationState* AnimationLayer::Play(const AnimationTransition& transition, float fadeDuration,
                                     FadeMode mode) {
    AnimationState* state = GetOrCreateState(transition);
    if (!state) return nullptr;
    // Must come before the lines below: it empties the event list and puts the end time back to 1.
    state->ClearEvents();
    state->SetSpeed(transition.speed);
    state->SetNormalizedEndTime(transition.normalizedEndTime);
    for (const ClipEvent& e : transition.events)
        state->AddEvent(e);
    return StartPlay(state, fadeDuration, mode);
}

AnimationState* AnimationLayer::Play(AnimationState* state, float fadeDuration, FadeMode mode) {
    if (!state || state->layer() != this) {
        Debug::LogWarning("layer " + std::to_string(_index) + ": that state is not on this layer");
        return nullptr;
    }
    state->ClearEvents();
    return StartPlay(state, fadeDuration, mode);
}

// Time is not reset here. A state that is still playing or fading out goes on from where it is,
// while a stopped one begins at 0 because Stop put it there.
AnimationState* AnimationLayer::StartPlay(AnimationState* state, float fadeDuration, FadeMode mode) {
    const bool layerHidden = _weight == 0.0f;
    // A layer that was faded out or stopped comes back in with the play.
    if (_targetWeight == 0.0f) StartFade(1.0f, fadeDuration);
    _current = state;
    state->_playing = true;
    // On a hidden layer only the layer fades. Halfway through a fade from 0 to 1 the state then
    // shows at 0.5; were the state fading in as well, the product would be 0.25.
    if (fadeDuration <= 0.0f || layerHidden) {
        // Nothing shows a blend: the state takes over at once.
        state->SetWeight(1.0f);
        for (auto& s : _states)
            if (s.get() != state) s->Stop();
        return state;
    }
    state->StartFade(1.0f, fadeDuration, mode);
    // Outgoing states keep playing while they fade, so their clip events still fire, but a target
    // weight of 0 holds back their end events.
    for (auto& s : _states)
        if (s.get() != state) {
            if (s->_weight > 0.0f)
                s->StartFade(0.0f, fadeDuration, mode);
            else
                s->Stop();
        }
    return state;
}

}  // namespace engine
