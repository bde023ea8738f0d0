/*
 * Swings a transform's local position, rotation or scale around the value read at startup, using a
 * sine wave that fades to nothing at the end.
 */
#include "engine/async/TweenPunch.h"

#include <algorithm>
#include <cmath>

#include "engine/async/TweenValue.h"
#include "engine/math/Mathf.h"

namespace engine {

TweenPunch::TweenPunch(Transform* transform, TweenTransformPart part, const Vector3& punch, double seconds,
                       int vibrato, float elasticity, bool snapping)
    : _transform(transform),
      _part(part),
      _punch(punch),
      _vibrato(std::max(1, vibrato)),
      _elasticity(Mathf::Clamp01(elasticity)),
      _snapping(snapping) {
    duration = seconds;
    SetTarget(transform);
}

float TweenPunch::Swing(float t, int vibrato, float elasticity) {
    t = Mathf::Clamp01(t);
    // With vibrato 4 and elasticity 0.5, t = 0.125 is a peak of 0.875, and t = 0.375 a dip of -1 *
    // 0.5 * 0.625 = -0.3125.
    float wave = std::sin(Mathf::PI * static_cast<float>(std::max(1, vibrato)) * t);
    if (wave < 0.0f) wave *= elasticity;
    return (1.0f - t) * wave;
}

void TweenPunch::Startup() {
    Transform* t = _transform.get();
    if (!t) return;
    if (_part == TweenTransformPart::Position) _startVector = t->localPosition();
    if (_part == TweenTransformPart::Scale) _startVector = t->localScale();
    if (_part == TweenTransformPart::Rotation) _startRotation = t->localRotation();
}

void TweenPunch::WriteOffset(const Vector3& offset) {
    Transform* t = _transform.get();
    if (!t) return;
    switch (_part) {
        case TweenTransformPart::Position: {
            const Vector3 p = _startVector + offset;
            t->SetLocalPosition(_snapping ? TweenValue<Vector3>::Snap(p) : p);
            break;
        }
        case TweenTransformPart::Scale:
            t->SetLocalScale(_startVector + offset);
            break;
        case TweenTransformPart::Rotation:
            // Multiplying on the right turns about the object's own axes as they stood at the
            // start.
            t->SetLocalRotation(_startRotation * Quaternion::Euler(offset));
            break;
    }
}

void TweenPunch::ApplyAt(int, int, float progress) {
    WriteOffset(_punch * Swing(progress, _vibrato, _elasticity));
}

// Writes the rest value directly, because a custom ease need not return 0 at time 0 and would
// leave an offset.
void TweenPunch::ApplyRewound() {
    WriteOffset(Vector3::zero());
}

}  // namespace engine
