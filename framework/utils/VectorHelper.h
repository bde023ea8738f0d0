#pragma once

#include <span>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Flat geometry: segment intersection, point in polygon, side and turn tests.
class VectorHelper {
public:
    // 0 collinear, 1 clockwise, 2 counter-clockwise.
    static int Orientation(const engine::Vector2& p, const engine::Vector2& q, const engine::Vector2& r);
    // Whether q lies within the box spanned by p and r, edges included.
    static bool OnSegment(const engine::Vector2& p, const engine::Vector2& q, const engine::Vector2& r);
    static bool DoIntersect(const engine::Vector2& p1, const engine::Vector2& q1, const engine::Vector2& p2,
                            const engine::Vector2& q2);
    static bool CheckIntersect(const engine::Vector2& p1, const engine::Vector2& q1,
                               const engine::Vector2& p2, const engine::Vector2& q2) {
        return DoIntersect(p1, q1, p2, q2);
    }
    // Even-odd test on the x-y plane.
    static bool IsPointInPolygon(const engine::Vector2& p, std::span<const engine::Vector2> polygon);
    static bool IsLeft(const engine::Vector3& current, const engine::Vector3& target);
    // Turned about the world up axis by `angle` degrees.
    static engine::Vector3 RotateVector(const engine::Vector3& target, float angle);
};
