/*
 * Moves a transform in a straight line from the position read at startup to the end point, adding
 * a parabolic lift in y for each hop.
 */
#include "engine/async/TweenJump.h"

#include <algorithm>
#include <cmath>

#include "engine/async/TweenValue.h"

namespace engine {

TweenJump::TweenJump(Transform* transform, const Vector3& end, float power, int jumps, double seconds,
                     bool snapping, bool local)
    : _transform(transform),
      _end(end),
      _power(power),
      _jumps(std::max(1, jumps)),
      _snapping(snapping),
      _local(local) {
    duration = seconds;
    SetTarget(transform);
}

void TweenJump::Startup() {
    Transform* t = _transform.get();
    if (!t) return;
    _start = _local ? t->localPosition() : t->position();
    // Startup runs once, so the offset is added to the start only once, even after a restart.
    if (relative) _end = _start + _end;
}

void TweenJump::ApplyAt(int, int increments, float progress) {
    Transform* t = _transform.get();
    if (!t) return;
    const Vector3 change = _end - _start;
    const float amount = static_cast<float>(increments) + progress;
    Vector3 p = _start + change * amount;
    // Each hop is a parabola: up eased out, down eased in, peaking at `power` halfway.
    const float phase = progress * static_cast<float>(_jumps);
    // With two jumps, progress 0.25 gives hop 0.5 and a lift of exactly `power`. Eases that
    // overshoot 0..1 get no lift, only the straight line.
    const float hop = phase - std::floor(phase);
    if (progress > 0.0f && progress < 1.0f) p.y += _power * 4.0f * hop * (1.0f - hop);
    if (_snapping) p = TweenValue<Vector3>::Snap(p);
    if (_local)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
}

}  // namespace engine
