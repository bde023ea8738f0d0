#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/ClipEvent.h"
#include "engine/anim/FadeMode.h"
#include "engine/core/Object.h"

namespace engine {

struct AnimationClip;
class AnimationLayer;

// A clip event that a forward pass went over, at its normalised time within the state.
struct PassedClipEvent {
    double normalizedTime;
    const ClipEvent* event;
};

// One playing thing on a layer (a clip, or a mixer of clips): time, speed, weight with its fade,
// and the events of the current play. States are engine objects, so a Handle<AnimationState>
// reads null once the state is destroyed.
class AnimationState : public Object {
public:
    ~AnimationState() override;

    AnimationLayer* layer() const { return _layer; }
    virtual const AnimationClip* clip() const { return nullptr; }
    // Seconds of one pass at speed 1.
    virtual float length() const = 0;
    virtual bool isLooping() const = 0;

    // Time runs on past the end (and counts whole loops); setting it fires nothing.
    float time() const;
    void SetTime(float seconds);
    float normalizedTime() const { return static_cast<float>(_normalizedTime); }
    void SetNormalizedTime(float normalizedTime);
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    float weight() const { return _weight; }
    // Sets the weight at once and ends any fade.
    void SetWeight(float weight);
    float targetWeight() const { return _targetWeight; }
    bool isFading() const { return _fadeSpeed > 0.0f; }
    // Fades the weight to `target`; a fade to 0 that completes stops the state.
    void StartFade(float target, float duration, FadeMode mode = FadeMode::FixedSpeed);

    bool isPlaying() const { return _playing; }
    // Pauses or resumes time where it is.
    void SetPlaying(bool playing) { _playing = playing; }
    // Not playing, weight 0, time back to 0.
    void Stop();
    // Removes the state from its layer; a later play of its clip makes a new state from 0.
    void Destroy();

    // The end event fires once per play, when time first reaches the end time (normalised, 1 by
    // default), unless the state or its layer is fading out or stopped by then. Setting replaces.
    void SetEndEvent(std::function<void()> callback);
    void SetEndEvent(std::function<void()> callback, float normalizedEndTime);
    void ClearEndEvent() { _endCallback = nullptr; }
    bool hasEndEvent() const { return static_cast<bool>(_endCallback); }
    float normalizedEndTime() const { return _normalizedEndTime; }
    void SetNormalizedEndTime(float normalizedTime) { _normalizedEndTime = normalizedTime; }
    // Events of this play at normalised times, beside the clip's own.
    void AddEvent(float normalizedTime, std::function<void()> callback);
    void AddEvent(const ClipEvent& event);
    // Drops this play's events and end event (the clip's own events stay).
    void ClearEvents();

protected:
    AnimationState(AnimationLayer& layer, const void* key);

    // Clip events passed going forward from `from` to `to` (normalised), `from` included when fromStart.
    virtual void CollectClipEvents(double from, double to, bool fromStart,
                                   std::vector<PassedClipEvent>& out) const = 0;
    // Clip events of one clip, over every loop the pass covers.
    static void CollectFromClip(const AnimationClip& clip, bool loop, double from, double to, bool fromStart,
                                std::vector<PassedClipEvent>& out);

private:
    friend class AnimationLayer;
    friend class AnimationGraph;

    struct StateEvent {
        float normalizedTime;
        std::function<void()> callback;  // or, when empty, a call by name
        ClipEvent call;
    };

    // Moves time by `seconds` at the state's and layer's speed; returns false when it did not move forward.
    bool Advance(double seconds, float layerSpeed, double& from, double& to);
    // Returns true when a fade to 0 completed.
    bool UpdateFade(float deltaTime);
    void Restarted() {
        ++_timeEpoch;
        _fromStart = _normalizedTime == 0.0;
    }

    AnimationLayer* _layer;
    const void* _key;
    double _normalizedTime = 0.0;
    bool _fromStart = true;  // events at the very start time still fire on the next pass
    uint32_t _timeEpoch = 0;
    float _speed = 1.0f;
    float _weight = 0.0f;
    float _targetWeight = 0.0f;
    float _fadeSpeed = 0.0f;
    bool _playing = false;
    float _normalizedEndTime = 1.0f;
    std::function<void()> _endCallback;
    std::vector<StateEvent> _events;
};

}  // namespace engine
