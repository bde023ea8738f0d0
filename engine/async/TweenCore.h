#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/async/Ease.h"
#include "engine/async/TweenTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// The state and timeline every tween shares: delay, loops, ease, callbacks and the position in time.
// Game code holds Tween handles; the runner (or a sequence) owns these.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Moves to `elapsed` seconds from the very start (delay included). Going forward fires the callbacks
    // crossed on the way when `fire`; going back only writes values.
    void Goto(double elapsed, bool fire);
    // To the end of the last loop (of the current one when endless), callbacks fired.
    void Complete();
    // Stops for good. OnKill runs unless the tween stops quietly because its target is gone.
    void Kill();
    void KillQuietly() { _active = false; }
    // Back to the start values (before the delay), paused or playing.
    void Rewind(bool play);

    bool TargetGone() const { return _hasTarget && !_target; }
    double FullDuration() const;
    virtual bool IsSequence() const { return false; }
    // Distance covered by one loop, for speed-based tweens; negative when it has no meaning.
    virtual float SpeedDistance() const { return -1.0f; }

    // --- settings, set through the Tween handle before the tween starts ---
    Ease ease = Ease::Unset;
    float overshootOrAmplitude = kDefaultOvershoot;
    float period = 0.0f;
    std::function<float(float)> customEase;
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool speedBased = false;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    std::string id;
    Handle<GameObject> link;
    bool hasLink = false;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    void SetTarget(Object* target) {
        _target = Handle<Object>(target);
        _hasTarget = target != nullptr;
    }
    Object* target() const { return _target.get(); }

    // --- state ---
    bool active() const { return _active; }
    bool playing() const { return _playing; }
    bool complete() const { return _complete; }
    bool started() const { return _started; }
    bool sequenced() const { return _sequenced; }
    double elapsed() const { return _elapsed; }
    int completedLoops() const { return _completedLoops; }
    void SetPlaying(bool playing) { _playing = playing; }
    void MarkSequenced() { _sequenced = true; }
    int64_t createdFrame = 0;

protected:
    // Reads start values when the tween first starts (after its delay).
    virtual void Startup() {}
    // Writes the values for `progress` (eased, 0..1) of loop `loopIndex`; `increments` loops of change
    // have already been added on (Incremental loops).
    virtual void ApplyAt(int loopIndex, int increments, float progress) = 0;
    // Goes back to the start values because the timeline went back before the start.
    virtual void ApplyRewound() { ApplyAt(0, 0, EaseProgress(0.0f)); }
    float EaseProgress(float t) const;
    virtual Ease defaultEase() const { return Ease::OutQuad; }

    Handle<Object> _target;
    bool _hasTarget = false;
    bool _firing = false;  // the move being applied fires callbacks

private:
    void ApplyLoop(int loopIndex, double positionInLoop);
    bool Fire(const TweenCallback& callback, uint64_t serial);
    void ResetToStart();

    bool _active = true;
    bool _playing = true;
    bool _complete = false;
    bool _started = false;
    bool _onStartFired = false;
    bool _sequenced = false;
    bool _forceEnd = false;
    double _elapsed = 0.0;
    int _completedLoops = 0;
    uint64_t _serial = 0;  // bumped by every move in time, so callbacks that move the tween are noticed
};

}  // namespace engine
