/*
 * Float vector arithmetic for positions, directions and velocities. The operators and static
 * helpers return new vectors and leave their inputs alone; Normalize, the compound assignments and
 * SmoothDamp's currentVelocity are the exceptions. Most helpers build on Dot, magnitude and
 * sqrMagnitude, and those that divide by a length first deal with one of zero or near zero.
 * Functions that turn or damp over time are only declared here.
 */
#pragma once

#include <cmath>

namespace engine {

// +Y up, +Z forward, +X right (left-handed).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // A static constexpr data member of the struct's own type could not be initialised here, where
    // the type is still incomplete; a function can return one.
    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Saves the square root, so compare it with a squared limit: for a length of 5, with 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Below a length of 1e-5 a vector normalises to zero.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Does not test s; a divisor that may be zero has to be ruled out first, as normalized() does.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    // Equality is approximate, as the engine's vectors compare.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Right cross up gives forward. Swapping the arguments flips the sign, and parallel inputs
    // give zero.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    // At t = 1 rounding can miss b when the sizes differ widely: from 1e8 to 1 the difference
    // rounds to -1e8 and the sum is 0.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return a + (b - a) * t;
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        const Vector3 d = target - current;
        const float dist = d.magnitude();
        // Returning target itself makes repeated steps end exactly there. The zero test matters
        // for a negative maxDelta, which would otherwise divide by a distance of 0.
        if (dist <= maxDelta || dist == 0.0f) return target;
        return current + d / dist * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // Comparing squares leaves the root to vectors that are too long: (6, 8, 0) with a limit
        // of 5 has 100 > 25 and becomes (3, 4, 0). A zero vector never gets to the division.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < 1.17549435e-38f) return zero();
        // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto
        // (2, 0, 0) gives 6 / 4 = 1.5 times the normal, or (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // A zero planeNormal projects to zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }
    // Unsigned angle in degrees.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        float dot = Dot(from, to) / denominator;
        // Rounding may leave the cosine slightly outside [-1, 1], where acos returns NaN.
        dot = dot < -1.0f ? -1.0f : (dot > 1.0f ? 1.0f : dot);
        return std::acos(dot) * 57.29578f;
    }
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        const float angle = Angle(from, to);
        const Vector3 c = Cross(from, to);
        // Forward to right about up has the cross product (0, 1, 0) and gives +90; right to
        // forward gives -90. Parallel inputs have a zero cross product and count as positive, so
        // opposite ones give +180.
        const float sign = (axis.x * c.x + axis.y * c.y + axis.z * c.z) >= 0.0f ? 1.0f : -1.0f;
        return angle * sign;
    }
    // inNormal must have length 1. (1, -1, 0) off (0, 1, 0) gives (1, 1, 0), but a normal of (0,
    // 2, 0) would give (1, 7, 0).
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
    }
    // Chosen per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give
    // (1, 2, 0).
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Spherical interpolation of direction with the length lerped linearly; t clamped to [0, 1].
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    // t beyond 1 carries on along the same arc: for a pair 90 degrees apart, t = 2 turns 180
    // degrees.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns current towards target by at most maxRadiansDelta and changes its length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Critically damped spring; the step's length is clamped to maxSpeed · smoothTime. A deltaTime of 0
    // or less leaves value and velocity alone.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

inline constexpr Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace engine
