/*
 * Shakes a transform by walking through a list of random offsets that begins and ends at zero.
 * Startup records the resting pose, ApplyAt draws a new list when the loop index changes and
 * blends between neighbouring entries, and WriteOffset lays the result over the recorded pose.
 * Because offsets are added to that pose and not to the current one, they do not build up from
 * frame to frame.
 */
#include "engine/async/TweenShake.h"

#include <algorithm>
#include <cmath>

#include "engine/async/TweenValue.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace engine {

// At least one shake per second is kept, and the turn is held within 0 to 180 degrees.
TweenShake::TweenShake(Transform* transform, TweenTransformPart part, const Vector3& strength, double seconds,
                       int vibrato, float randomness, bool snapping, bool fadeOut)
    : _transform(transform),
      _part(part),
      _strength(strength),
      _vibrato(std::max(1, vibrato)),
      _randomness(Mathf::Clamp(randomness, 0.0f, 180.0f)),
      _snapping(snapping),
      _fadeOut(fadeOut) {
    duration = seconds;
    SetTarget(transform);
}

void TweenShake::Startup() {
    Transform* t = _transform.get();
    if (!t) return;
    _startPosition = t->localPosition();
    _startRotation = t->localRotation();
}

// With vibrato 10 over 0.5 seconds there are 5 shakes, giving 6 entries: zero, four offsets, zero.
// An infinite duration is counted as one second, and the minimum of 2 ensures at least one real
// offset.
void TweenShake::DrawOffsets() {
    const int shakes =
        std::max(2, static_cast<int>(std::lround(_vibrato * (std::isinf(duration) ? 1.0 : duration))));
    _offsets.assign(1, Vector3::zero());
    Vector3 direction = Random::onUnitSphere();
    for (int i = 1; i < shakes; ++i) {
        if (i > 1) {
            // Swing back the other way, turned by up to `randomness` degrees about a random axis.
            const Vector3 axis = Random::onUnitSphere();
            direction = Quaternion::AngleAxis(Random::Range(-_randomness, _randomness), axis) * -direction;
        }
        // With 5 shakes the fade runs 0.8, 0.6, 0.4, 0.2.
        const float fade = _fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(shakes) : 1.0f;
        _offsets.push_back(Vector3::Scale(direction, _strength) * fade);
    }
    _offsets.push_back(Vector3::zero());
}

void TweenShake::WriteOffset(const Vector3& offset) {
    Transform* t = _transform.get();
    if (!t) return;
    if (_part == TweenTransformPart::Rotation) {
        t->SetLocalRotation(_startRotation * Quaternion::Euler(offset));
        return;
    }
    const Vector3 p = _startPosition + offset;
    t->SetLocalPosition(_snapping ? TweenValue<Vector3>::Snap(p) : p);
}

void TweenShake::ApplyAt(int loopIndex, int, float progress) {
    if (loopIndex != _drawnForLoop) {
        _drawnForLoop = loopIndex;
        DrawOffsets();
    }
    // With 6 entries, progress 0.5 gives t = 2.5, halfway between entries 2 and 3. At progress 1,
    // t is 5; the index is held at 4 so that i + 1 exists, and the blend lands on the closing
    // zero.
    const float t = Mathf::Clamp01(progress) * static_cast<float>(_offsets.size() - 1);
    const size_t i = std::min(static_cast<size_t>(t), _offsets.size() - 2);
    WriteOffset(Vector3::LerpUnclamped(_offsets[i], _offsets[i + 1], t - static_cast<float>(i)));
}

void TweenShake::ApplyRewound() {
    WriteOffset(Vector3::zero());
}

}  // namespace engine
