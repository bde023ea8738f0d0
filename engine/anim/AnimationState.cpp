/*
 * Keeps a state's time, fade and the events of its current play. Time is normalised to length()
 * and not wrapped, so 2.5 on a loop is halfway through the third pass. In a step the graph calls
 * UpdateFade, then Advance, and passes the range that Advance reports to CollectClipEvents, for
 * which CollectFromClip is the shared search. Setting the time and stopping both end in Restarted,
 * which voids events already queued and lets events at time 0 fire again.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLayer.h"

namespace engine {

AnimationState::AnimationState(AnimationLayer& layer, const void* key) : _layer(&layer), _key(key) {}

AnimationState::~AnimationState() = default;

float AnimationState::time() const {
    return static_cast<float>(_normalizedTime * length());
}

void AnimationState::SetTime(float seconds) {
    const float len = length();
    // Without a length there is nothing to divide by, so any positive time counts as the end and
    // the rest as the start.
    if (len > 0.0f)
        _normalizedTime = static_cast<double>(seconds) / len;
    else
        _normalizedTime = seconds > 0.0f ? 1.0 : 0.0;
    Restarted();
}

void AnimationState::SetNormalizedTime(float normalizedTime) {
    _normalizedTime = normalizedTime;
    Restarted();
}

void AnimationState::SetWeight(float weight) {
    _weight = std::max(0.0f, weight);
    _targetWeight = _weight;
    _fadeSpeed = 0.0f;
}

void AnimationState::StartFade(float target, float duration, FadeMode mode) {
    target = std::max(0.0f, target);
    _targetWeight = target;
    if (duration <= 0.0f || _weight == target) {
        _weight = target;
        _fadeSpeed = 0.0f;
        if (target == 0.0f) Stop();
        return;
    }
    // From 0.4 to 0 with duration 0.5, FixedSpeed moves 2 per second and is done in 0.2 s;
    // otherwise the speed is 0.8 and the fade takes the full 0.5 s.
    _fadeSpeed = mode == FadeMode::FixedSpeed ? 1.0f / duration : std::fabs(target - _weight) / duration;
}

bool AnimationState::UpdateFade(float deltaTime) {
    if (_fadeSpeed <= 0.0f) return false;
    const float step = _fadeSpeed * deltaTime;
    if (std::fabs(_targetWeight - _weight) <= step) {
        _weight = _targetWeight;
        _fadeSpeed = 0.0f;
        // True only for a fade that ended at 0; the graph then calls Stop once it has gathered the
        // step's events.
        return _weight == 0.0f;
    }
    _weight += _targetWeight > _weight ? step : -step;
    return false;
}

void AnimationState::Stop() {
    _playing = false;
    _weight = 0.0f;
    _targetWeight = 0.0f;
    _fadeSpeed = 0.0f;
    // Set before Restarted, which reads the time to decide whether start events are due again.
    _normalizedTime = 0.0;
    Restarted();
}

void AnimationState::Destroy() {
    // The layer owns this object and deletes it in this call, so the state must not be touched
    // afterwards.
    _layer->DestroyState(this);
}

void AnimationState::SetEndEvent(std::function<void()> callback) {
    _endCallback = std::move(callback);
}

void AnimationState::SetEndEvent(std::function<void()> callback, float normalizedEndTime) {
    _endCallback = std::move(callback);
    _normalizedEndTime = normalizedEndTime;
}

void AnimationState::AddEvent(float normalizedTime, std::function<void()> callback) {
    _events.push_back({normalizedTime, std::move(callback), {}});
}

void AnimationState::AddEvent(const ClipEvent& event) {
    // The null callback marks a call by name; Evaluate then sends event.method to the owner's
    // components.
    _events.push_back({event.normalizedTime, nullptr, event});
}

void AnimationState::ClearEvents() {
    _events.clear();
    _endCallback = nullptr;
    _normalizedEndTime = 1.0f;
}

bool AnimationState::Advance(double seconds, float layerSpeed, double& from, double& to) {
    from = _normalizedTime;
    const double rate = static_cast<double>(_speed) * layerSpeed;
    if (seconds <= 0.0 || rate <= 0.0) {
        // Backward or stopped playback moves time but passes no events.
        if (seconds > 0.0 && rate < 0.0 && length() > 0.0f) _normalizedTime += seconds * rate / length();
        to = _normalizedTime;
        return false;
    }
    const float len = length();
    // At speed 2 on a layer at speed 0.5, one second of a 4 second state adds 0.25.
    if (len > 0.0f)
        _normalizedTime += seconds * rate / len;
    else
        _normalizedTime = std::max(_normalizedTime, 1.0);  // nothing to play: at the end at once
    to = _normalizedTime;
    // A state without length jumps to 1 once; later steps have `to` equal to `from` and return
    // false, so its end is not passed again.
    return to > from;
}

void AnimationState::CollectFromClip(const AnimationClip& clip, bool loop, double from, double to,
                                     bool fromStart, std::vector<PassedClipEvent>& out) {
    if (clip.events.empty()) return;
    // An event exactly at `to` belongs to this step and not to the next, whose `from` is the same
    // value. The start of a play has no step before it, hence fromStart.
    auto passed = [&](double n) { return (n > from || (fromStart && n == from)) && n <= to; };
    if (!loop) {
        for (const ClipEvent& e : clip.events)
            if (passed(e.normalizedTime)) out.push_back({e.normalizedTime, &e});
        return;
    }
    // Each loop k shifts the events by k: from 1.75 to 3.25, an event at 0.5 is tried at 1.5, 2.5
    // and 3.5, and only 2.5 passes. Starting no lower than 0 leaves out loops before the start.
    const double firstLoop = std::max(0.0, std::floor(from));
    for (double k = firstLoop; k <= std::floor(to); k += 1.0)
        for (const ClipEvent& e : clip.events)
            if (passed(k + e.normalizedTime)) out.push_back({k + e.normalizedTime, &e});
}

}  // namespace engine
