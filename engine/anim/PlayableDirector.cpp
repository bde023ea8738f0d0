/*
 * Advances a timeline's clock and calls the signals it passes. Each tick works out the stretch of
 * time to cover, FireSignals sends the markers inside it, and the wrap mode decides where the
 * clock ends up. A signal's method may pause, stop, seek or rebuild this same director, so Pause,
 * Stop and SetTime raise _epoch, and a tick that sees it changed leaves the clock alone.
 * _fromStart records that a marker exactly at the starting time is still due.
 */
#include "engine/anim/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<PlayableDirector> registration("PlayableDirector", [](auto& t) {
    t.template Base<Component>();
    t.Field("playableAsset", &PlayableDirector::playableAsset)
        .Field("playOnAwake", &PlayableDirector::playOnAwake)
        .Field("bindings", &PlayableDirector::bindings);
    t.Method("Play", &PlayableDirector::Play)
        .Method("Pause", &PlayableDirector::Pause)
        .Method("Stop", &PlayableDirector::Stop)
        .Method("Evaluate", &PlayableDirector::Evaluate)
        .Method("RebuildGraph", &PlayableDirector::RebuildGraph);
});
}  // namespace

void PlayableDirector::RebuildGraph() {
    // Taking the asset's wrap mode again discards one given through SetWrapMode.
    _built = playableAsset;
    if (_built) _wrapMode = _built->wrapMode;
}

bool PlayableDirector::EnsureBuilt() {
    if (_built != playableAsset) RebuildGraph();
    return _built != nullptr;
}

double PlayableDirector::duration() const {
    return playableAsset ? playableAsset->duration : 0.0;
}

void PlayableDirector::Play() {
    if (!EnsureBuilt()) {
        Debug::LogWarning("director on \"" + gameObject()->name() + "\" has no timeline to play");
        return;
    }
    // The time is left alone, so Play resumes after Pause and begins at 0 after Stop.
    _state = PlayState::Playing;
}

void PlayableDirector::Pause() {
    _state = PlayState::Paused;
    ++_epoch;
}

void PlayableDirector::Stop() {
    _state = PlayState::Paused;
    _time = 0.0;
    _fromStart = true;
    ++_epoch;
}

void PlayableDirector::Evaluate() {
    EnsureBuilt();
}

void PlayableDirector::SetTime(double seconds) {
    _time = std::max(0.0, seconds);
    // Seeking to 0 makes markers at 0 due again; seeking to 3 does not fire a marker at 3.
    _fromStart = _time == 0.0;
    ++_epoch;
}

void PlayableDirector::Awake() {
    RebuildGraph();
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::OnEnable() {
    AnimationSystem::Join(*this, *this);
}

void PlayableDirector::OnDisable() {
    AnimationSystem::Leave(*this);
}

bool PlayableDirector::FireSignals(double from, double to, bool fromStart) {
    const uint32_t epoch = _epoch;
    const TimelineAsset* asset = _built;
    for (size_t i = 0; asset && i < asset->signals.size(); ++i) {
        const SignalMarker& s = asset->signals[i];
        // The start is open so that neighbouring ticks don't share a marker: one at 0.5 fires in
        // the tick ending at 0.5 and not in the next, which starts there. Markers go out in list
        // order.
        if (!((s.time > from || (fromStart && s.time == from)) && s.time <= to)) continue;
        GameObject* receiver = gameObject();
        if (!s.receiver.empty()) {
            auto it = bindings.find(s.receiver);
            receiver = it == bindings.end() ? nullptr : it->second.get();
            if (!receiver) {
                AnimationSystem::WarnOnce(
                    "signal-receiver:" + s.receiver,
                    "timeline signal " + s.method + ": no object is bound as \"" + s.receiver + "\"");
                continue;
            }
        }
        // The receiver reads the signal's own time.
        _time = s.time;
        // The called method can swap the asset or remove this component, so the marker is copied
        // and the director is checked through a handle before its members are read again.
        const SignalMarker signal = s;
        const Handle<PlayableDirector> self(this);
        AnimationSystem::SendToObject(*receiver, signal.method, signal.argument);
        if (!self || _epoch != epoch || _built != asset) return false;
    }
    return true;
}

void PlayableDirector::AnimationTick(float deltaTime) {
    if (_state != PlayState::Playing || deltaTime <= 0.0f || !EnsureBuilt()) return;
    const double dt = deltaTime;
    const double length = duration();
    const uint32_t epoch = _epoch;
    const double from = _time;
    const bool fromStart = _fromStart;
    // Cleared before any signal goes out, so that a Stop or SetTime called by a signal can set it
    // again and have it last.
    _fromStart = false;
    switch (_wrapMode) {
        case DirectorWrapMode::Hold: {
            const double to = std::min(from + dt, length);
            // FireSignals must be tested first: false can mean the director is gone, and then
            // _epoch may not be read. The max keeps a time set beyond the duration from jumping
            // back.
            if (FireSignals(from, to, fromStart) && _epoch == epoch) _time = std::max(to, from);
            break;
        }
        case DirectorWrapMode::None: {
            const double to = from + dt;
            if (!FireSignals(from, std::min(to, length), fromStart) || _epoch != epoch) break;
            if (to >= length)
                Stop();
            else
                _time = to;
            break;
        }
        case DirectorWrapMode::Loop: {
            if (length <= 0.0) break;
            // A time set past the end is wrapped first: 5 in a 2 s timeline becomes 1.
            double at = from >= length ? std::fmod(from, length) : from;
            double remaining = dt;
            bool inclusive = fromStart;
            // Splits the step at each end of the timeline. With length 2, time 1.5 and a step of
            // 1, it covers 1.5 to 2, then 0 to 0.5, and the clock ends at 0.5.
            while (remaining > 0.0) {
                const double segmentEnd = std::min(at + remaining, length);
                if (!FireSignals(at, segmentEnd, inclusive) || _epoch != epoch) return;
                remaining -= segmentEnd - at;
                if (segmentEnd >= length) {
                    at = 0.0;
                    inclusive = true;  // the next loop passes its signals at 0 too
                } else {
                    at = segmentEnd;
                }
            }
            _time = at;
            // When a step ends exactly on the loop point, the markers at 0 have not fired yet and
            // are left to the next tick.
            _fromStart = inclusive && at == 0.0;
            break;
        }
    }
}

}  // namespace engine
