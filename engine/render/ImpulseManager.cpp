/*
 * Turns emitted impulses into a shake offset computed on demand from the game clock. Emit stamps
 * an impulse and files it in the history and the active list; OffsetAt and activeCount only read,
 * skipping entries that have run out.
 */
#include "engine/render/ImpulseManager.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
bool Running(const ImpulseEvent& e, double now) {
    const double age = now - e.time;
    return age >= 0.0 && age < e.duration;
}
}  // namespace

void ImpulseManager::Emit(ImpulseEvent impulse) {
    const double now = _engine.clock().time();
    impulse.time = now;
    impulse.strength = impulse.velocity.magnitude();
    // Expired entries are removed only here, which is why the readers test Running themselves.
    std::erase_if(_active, [now](const ImpulseEvent& e) { return now - e.time >= e.duration; });
    _history.push_back(impulse);
    // An impulse without a positive duration stays in the history only, so OffsetAt does not
    // divide by zero.
    if (impulse.duration > 0.0f) _active.push_back(std::move(impulse));
}

Vector3 ImpulseManager::OffsetAt(const Vector3& listener) const {
    const double now = _engine.clock().time();
    Vector3 offset;
    for (const ImpulseEvent& e : _active) {
        if (!Running(e, now)) continue;
        const float age = static_cast<float>(now - e.time);
        const float remaining = 1.0f - age / e.duration;
        float reach = 1.0f;
        if (e.dissipationDistance > 0.0f)
            reach = std::max(0.0f, 1.0f - Vector3::Distance(listener, e.position) / e.dissipationDistance);
        // At age 0.1 of 0.2 s, swing is cos(2.4 pi), about 0.31, and remaining squared is 0.25, so
        // about 0.077 of the velocity is felt at full reach.
        const float swing = std::cos(2.0f * Mathf::PI * kFrequency * age);
        offset += e.velocity * (remaining * remaining * swing * reach);
    }
    return offset;
}

int ImpulseManager::activeCount() const {
    const double now = _engine.clock().time();
    return static_cast<int>(std::count_if(_active.begin(), _active.end(),
                                          [now](const ImpulseEvent& e) { return Running(e, now); }));
}

}  // namespace engine
