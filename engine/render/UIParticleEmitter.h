#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A particle burst drawn on the interface (a milestone's sparkle). It plays for `duration` seconds of
// unscaled time, as the interface runs while the game is paused; plays are counted.
class UIParticleEmitter : public Component {
public:
    float duration = 1.0f;

    void Play();
    // Moves the emitter to `position` (world space of the canvas) and plays there.
    void Play(const Vector3& position);
    void Stop();
    bool isPlaying() const;
    int playCount() const { return _playCount; }
    Vector3 lastPlayPosition() const { return _lastPosition; }

    void OnDisable() override { Stop(); }

private:
    double _startedAt = 0.0;
    bool _started = false;
    int _playCount = 0;
    Vector3 _lastPosition;
};

}  // namespace engine
