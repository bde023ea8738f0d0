#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/anim/IAnimationTicked.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

enum class PlayState { Paused = 0, Playing = 1 };

// Plays a timeline asset by scaled time. Signals call their method each time playback passes them
// (every loop, too); setting the time passes nothing. Hold clamps at the duration and keeps playing,
// Loop starts over, None stops and rewinds at the end. Headless there is nothing to pose, so
// Evaluate only builds the graph when it is not built.
class PlayableDirector : public Component, public IAnimationTicked {
public:
    const TimelineAsset* playableAsset = nullptr;
    bool playOnAwake = true;
    // Signal receivers by name, as the editor binds them.
    std::map<std::string, Handle<GameObject>> bindings;

    void Play();
    void Pause();
    // Paused at time 0.
    void Stop();
    void Evaluate();
    // Takes up the asset (duration, wrap mode, signals) afresh.
    void RebuildGraph();

    PlayState state() const { return _state; }
    bool isPlaying() const { return _state == PlayState::Playing; }
    double time() const { return _time; }
    void SetTime(double seconds);
    double duration() const;
    DirectorWrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(DirectorWrapMode mode) { _wrapMode = mode; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationTick(float deltaTime) override;

private:
    bool EnsureBuilt();
    // Fires the signals over (from, to] ([from, to] when fromStart); false when a signal took over.
    bool FireSignals(double from, double to, bool fromStart);

    const TimelineAsset* _built = nullptr;
    DirectorWrapMode _wrapMode = DirectorWrapMode::Hold;
    PlayState _state = PlayState::Paused;
    double _time = 0.0;
    bool _fromStart = true;
    uint32_t _epoch = 0;  // bumped whenever code moves or stops playback
};

}  // namespace engine
