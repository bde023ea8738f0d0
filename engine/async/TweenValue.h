/*
 * Supplies the arithmetic that lets one tween template work on numbers, vectors, colours and
 * rotations. Tweener takes Change once at startup, calls Compose for each applied step and then
 * Snap if asked, and uses Add to resolve relative values. For each type, composing the start with
 * the change at amount 1 has to give the end value. The general template has no body, so a type
 * without a specialization here does not compile.
 */
#pragma once

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// How each kind of tweened value is combined: change between two values, the value `amount` changes
// past a start (amount may pass 1 for overshooting eases and incremental loops), the distance a
// speed-based tween covers, and snapping to whole numbers.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Add(float a, float b) { return a + b; }
    static float Change(float from, float to) { return to - from; }
    static float Compose(float start, float change, float amount) { return start + change * amount; }
    static float Distance(float from, float to) { return std::fabs(to - from); }
    // Rounds by the current floating-point mode; in the default one halves go to the even number,
    // so 2.5 becomes 2 and 3.5 becomes 4.
    static float Snap(float v) { return std::nearbyint(v); }
};

template <>
struct TweenValue<int> {
    static int Add(int a, int b) { return a + b; }
    static int Change(int from, int to) { return to - from; }
    // Computes in float and rounds only the result, so errors do not build up between steps: from
    // 10 with change 5, amount 0.3 gives 11.5 and so 12.
    static int Compose(int start, int change, float amount) {
        return static_cast<int>(
            std::nearbyint(static_cast<float>(start) + static_cast<float>(change) * amount));
    }
    static float Distance(int from, int to) { return std::fabs(static_cast<float>(to - from)); }
    static int Snap(int v) { return v; }
};

template <>
struct TweenValue<Vector2> {
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static Vector2 Change(Vector2 from, Vector2 to) { return to - from; }
    static Vector2 Compose(Vector2 start, Vector2 change, float amount) { return start + change * amount; }
    static float Distance(Vector2 from, Vector2 to) { return (to - from).magnitude(); }
    static Vector2 Snap(Vector2 v) { return {std::nearbyint(v.x), std::nearbyint(v.y)}; }
};

template <>
struct TweenValue<Vector3> {
    static Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
    static Vector3 Change(const Vector3& from, const Vector3& to) { return to - from; }
    static Vector3 Compose(const Vector3& start, const Vector3& change, float amount) {
        return start + change * amount;
    }
    static float Distance(const Vector3& from, const Vector3& to) { return (to - from).magnitude(); }
    // Each component is rounded by itself, so a snapped point sits on the whole-number grid.
    static Vector3 Snap(const Vector3& v) {
        return {std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)};
    }
};

// Works on the four channels alike, alpha included, and does not clamp, so an overshooting amount
// can pass the end colour.
template <>
struct TweenValue<Color> {
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Change(const Color& from, const Color& to) {
        return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
    }
    static Color Compose(const Color& start, const Color& change, float amount) {
        return {start.r + change.r * amount, start.g + change.g * amount, start.b + change.b * amount,
                start.a + change.a * amount};
    }
    static float Distance(const Color& from, const Color& to) {
        const Color d = Change(from, to);
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
    // Left as it is, since rounding channels to whole numbers would wipe out the shades between.
    static Color Snap(const Color& v) { return v; }
};

// Rotations compose by multiplication; the change is the rotation from start to end.
template <>
struct TweenValue<Quaternion> {
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    // The change is expressed in the start's own frame, so it must be multiplied on the right:
    // from * (Inverse(from) * to) gives to.
    static Quaternion Change(const Quaternion& from, const Quaternion& to) {
        return Quaternion::Inverse(from) * to;
    }
    // Whole changes are multiplied in one by one and only the remainder is interpolated. For a 90°
    // change, amount 2.25 applies it twice and then a quarter of it, ending 202.5° from the start.
    // An amount below zero skips the loop and goes straight to the unclamped slerp.
    static Quaternion Compose(const Quaternion& start, const Quaternion& change, float amount) {
        Quaternion q = start;
        while (amount >= 1.0f) {
            q = q * change;
            amount -= 1.0f;
        }
        // Normalized because repeated products drift away from unit length.
        return (q * Quaternion::SlerpUnclamped(Quaternion::identity(), change, amount)).normalized();
    }
    // An angle, so a speed-based rotation is measured by how far it turns and not by its
    // components.
    static float Distance(const Quaternion& from, const Quaternion& to) {
        return Quaternion::Angle(from, to);
    }
    static Quaternion Snap(const Quaternion& v) { return v; }
};

}  // namespace engine
