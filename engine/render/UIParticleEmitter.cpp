/*
 * Tracks a burst by its start time rather than by simulating particles: Play stamps the unscaled
 * clock and isPlaying compares the time since then with duration. A burst ends by itself that way,
 * with the started flag still set, and a new Play restarts it.
 */
#include "engine/render/UIParticleEmitter.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<UIParticleEmitter> registration("UIParticleEmitter", [](auto& t) {
    t.template Base<Component>();
    t.Field("duration", &UIParticleEmitter::duration)
        .Method("Play", static_cast<void (UIParticleEmitter::*)()>(&UIParticleEmitter::Play))
        .Method("Stop", &UIParticleEmitter::Stop);
});
}  // namespace

void UIParticleEmitter::Play() {
    if (!isActiveAndEnabled()) return;
    _started = true;
    _startedAt = Engine::Current().clock().unscaledTime();
    _lastPosition = transform()->position();
    ++_playCount;
}

void UIParticleEmitter::Play(const Vector3& position) {
    // Moved first so that Play records the new position; the move happens even when the emitter is
    // disabled and Play does nothing.
    transform()->SetPosition(position);
    Play();
}

void UIParticleEmitter::Stop() {
    _started = false;
}

bool UIParticleEmitter::isPlaying() const {
    return _started && Engine::Current().clock().unscaledTime() - _startedAt < duration;
}

}  // namespace engine
