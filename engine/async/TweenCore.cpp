/*
 * Moves a tween along a timeline of one delay followed by its loops, and turns the position into
 * eased progress for the subclass to write. Goto does the work: it waits out the delay, runs
 * Startup once, finds the loop and the fraction within it, then applies values and fires
 * callbacks. Complete is a Goto with a forced end. Callbacks may move or kill the tween, so Goto
 * gives up once the serial it took is out of date.
 */
#include "engine/async/TweenCore.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame times added up in floating point fall a hair short of round durations; this keeps a 0.5 s
// tween at 60 fps ending on its 30th frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

double TweenCore::FullDuration() const {
    if (loops < 0 || std::isinf(duration)) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

float TweenCore::EaseProgress(float t) const {
    if (customEase) return customEase(t);
    return EvaluateEase(ease == Ease::Unset ? defaultEase() : ease, t, overshootOrAmplitude, period);
}

bool TweenCore::Fire(const TweenCallback& callback, uint64_t serial) {
    if (callback) callback();
    return _active && _serial == serial;
}

void TweenCore::ApplyLoop(int loopIndex, double positionInLoop) {
    double t = positionInLoop;
    // Time is mirrored before easing, so the way back retraces the same curve: a quarter into loop
    // 1 reads the curve at 0.75.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1.0 - t;
    ApplyAt(loopIndex, loopType == LoopType::Incremental ? loopIndex : 0,
            EaseProgress(static_cast<float>(t)));
}

void TweenCore::ResetToStart() {
    if (!TargetGone()) ApplyRewound();
    _completedLoops = 0;
    _complete = false;
    _onStartFired = false;
}

void TweenCore::Goto(double elapsed, bool fire) {
    if (!_active) return;
    if (TargetGone()) {
        _active = false;
        return;
    }
    const bool forceEnd = _forceEnd;
    // Cleared at once, so a move made from a callback is not forced to the end too.
    _forceEnd = false;
    const bool forward = elapsed >= _elapsed;
    if (_complete && forward && !forceEnd) return;
    const uint64_t serial = ++_serial;
    _elapsed = elapsed < 0.0 ? 0.0 : elapsed;
    if (!forward) fire = false;
    _firing = fire;

    if (!forceEnd && _elapsed + kTimeEpsilon < delay) {
        if (_started) ResetToStart();
        return;
    }
    if (!_started) {
        _started = true;
        Startup();
        if (speedBased) {
            // The duration given to a speed-based tween is its speed in units per second.
            const float distance = SpeedDistance();
            const double speed = duration;
            // A distance of 10 at speed 5 gives 2 s; a negative distance leaves `duration` as it
            // is.
            if (distance >= 0.0f)
                duration = speed > 0.0 ? distance / speed : std::numeric_limits<double>::infinity();
        }
    }
    if (!_onStartFired) {
        _onStartFired = true;
        if (fire && !Fire(onStart, serial)) return;
    }

    const double local = _elapsed - delay;
    int target = 0;
    double u = 0.0;
    bool done = false;
    if (forceEnd || duration <= 0.0) {
        target = loops < 0 ? _completedLoops + 1 : loops;
        done = forceEnd || loops >= 0;
        u = 1.0;
    } else if (std::isinf(duration)) {
        // A speed of zero never moves.
    } else {
        // With loops of 2 s, a local time of 5 gives n = 2 and u = 0.5. The epsilon can round n up
        // just before a boundary, making u slightly negative, hence the clamp.
        const double n = std::floor((local + kTimeEpsilon) / duration);
        if (loops >= 0 && n >= loops) {
            target = loops;
            done = true;
        } else {
            target = static_cast<int>(n);
            u = (local - n * duration) / duration;
            u = u < 0.0 ? 0.0 : (u > 1.0 ? 1.0 : u);
        }
    }

    if (!forward) {
        _completedLoops = target;
        _complete = done;
        if (done)
            ApplyLoop(target - 1, 1.0);
        else
            ApplyLoop(target, u);
        return;
    }

    // A long step may cross several loops; each one's end value is written before its callback.
    // The last loop leaves early so that OnUpdate comes before the final OnStepComplete.
    while (_completedLoops < target) {
        const int k = _completedLoops;
        ApplyLoop(k, 1.0);
        _completedLoops = k + 1;
        if (done && _completedLoops == target) break;
        if (fire && !Fire(onStepComplete, serial)) return;
    }
    if (done) {
        _complete = true;
        if (fire) {
            if (!Fire(onUpdate, serial)) return;
            if (!Fire(onStepComplete, serial)) return;
            if (!Fire(onComplete, serial)) return;
        }
        if (autoKill && !_sequenced) Kill();
        return;
    }
    ApplyLoop(target, u);
    if (fire) Fire(onUpdate, serial);
}

void TweenCore::Complete() {
    if (!_active || _complete) return;
    if (TargetGone()) {
        _active = false;
        return;
    }
    // Makes Goto skip the delay and finish even an endless tween. With delay 1, duration 2 and
    // three loops done, the end is 1 + 2 * 4 = 9.
    _forceEnd = true;
    double end = loops < 0 ? delay + duration * (_completedLoops + 1) : FullDuration();
    if (std::isnan(end) || end < _elapsed) end = _elapsed;
    Goto(end, true);
}

void TweenCore::Kill() {
    if (!_active) return;
    // Cleared before the callback, so a Kill from inside OnKill returns at once.
    _active = false;
    if (onKill && !TargetGone()) onKill();
}

void TweenCore::Rewind(bool play) {
    if (!_active) return;
    if (_started) ResetToStart();
    _elapsed = 0.0;
    // Stops a Goto still on the stack when Rewind is called from one of its callbacks.
    ++_serial;
    _forceEnd = false;
    _playing = play;
}

}  // namespace engine
