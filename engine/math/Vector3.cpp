/*
 * Turns and eases vectors. Slerp clamps t and hands over to SlerpUnclamped, which blends direction
 * and length separately; RotateTowards measures the angle itself and uses the same function on
 * unit vectors for a partial turn. SmoothDamp keeps its state in the caller's currentVelocity, so
 * the same variable must be passed back on each step.
 */
#include "engine/math/Vector3.h"

#include <algorithm>
#include <limits>

namespace engine {

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // Without a direction on either side there is nothing to turn.
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float dot = std::clamp(Dot(from, to), -1.0f, 1.0f);
    const float length = lengthA + (lengthB - lengthA) * t;
    if (dot > 0.9999f) return LerpUnclamped(from, to, t).normalized() * length;
    Vector3 ortho = (to - from * dot).normalized();
    // From (0, 0, 1) to (0, 0, -1) nothing is left after the subtraction; the cross product with
    // right() then gives (0, 1, 0), the direction reached at t = 0.5.
    if (ortho.sqrMagnitude() == 0.0f) {
        // Opposite directions: any perpendicular is a shortest way round.
        ortho = Cross(from, std::fabs(from.x) < 0.9f ? right() : up()).normalized();
    }
    const float angle = std::acos(dot) * t;
    return (from * std::cos(angle) + ortho * std::sin(angle)) * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lengthA = current.magnitude();
    const float lengthB = target.magnitude();
    const float length = lengthA + std::clamp(lengthB - lengthA, -maxMagnitudeDelta, maxMagnitudeDelta);
    if (lengthA < 1e-5f || lengthB < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 from = current / lengthA;
    const Vector3 to = target / lengthB;
    const float angle = std::acos(std::clamp(Dot(from, to), -1.0f, 1.0f));
    // With a maxRadiansDelta of 0 or more this also catches an angle of 0, which must not reach
    // the division below.
    if (angle <= maxRadiansDelta) return to * length;
    return SlerpUnclamped(from, to, maxRadiansDelta / angle).normalized() * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 goal = current - change;
    // Uses the velocity from before this step, so it must come ahead of the update below.
    const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vector3 output = goal + (change + temp) * decay;
    // Past the real target means we overshot: land on it and stop.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero();
    }
    return output;
}

}  // namespace engine
