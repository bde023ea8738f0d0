/*
 * Moves a point towards a target as a damped spring, carrying the velocity between calls through
 * the caller's variable.
 */
#include "engine/math/Vector2.h"

#include <algorithm>

namespace engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Also catches NaN; the velocity is left untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x).
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the offset to what maxSpeed covers in smoothTime; the goal below moves with it.
    if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
    const Vector2 goal = current - change;
    const Vector2 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector2 output = goal + (change + temp) * decay;
    // The step has passed the target, so it ends there at rest.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
