/*
 * Answers flat geometry questions with exact float comparisons and no tolerance: segment crossing
 * is built from turn and box tests, while the polygon, side and rotation helpers stand alone.
 */
#include "framework/utils/VectorHelper.h"

#include <algorithm>

#include "engine/math/Quaternion.h"

using engine::Vector2;

// The sign of the cross product of p-q and q-r gives the turn: (0,0), (1,0), (1,1) make v = -1, so
// 2.
int VectorHelper::Orientation(const Vector2& p, const Vector2& q, const Vector2& r) {
    const float v = (q.y - p.y) * (r.x - q.x) - (q.x - p.x) * (r.y - q.y);
    if (v == 0.0f) return 0;
    return v > 0.0f ? 1 : 2;
}

bool VectorHelper::OnSegment(const Vector2& p, const Vector2& q, const Vector2& r) {
    return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.y <= std::max(p.y, r.y) &&
           q.y >= std::min(p.y, r.y);
}

bool VectorHelper::DoIntersect(const Vector2& p1, const Vector2& q1, const Vector2& p2, const Vector2& q2) {
    const int o1 = Orientation(p1, q1, p2);
    const int o2 = Orientation(p1, q1, q2);
    const int o3 = Orientation(p2, q2, p1);
    const int o4 = Orientation(p2, q2, q1);
    if (o1 != o2 && o3 != o4) return true;
    // A zero turn only puts the point on the other segment's infinite line, so the box test must
    // confirm that it lies between the ends.
    return (o1 == 0 && OnSegment(p1, p2, q1)) || (o2 == 0 && OnSegment(p1, q2, q1)) ||
           (o3 == 0 && OnSegment(p2, p1, q2)) || (o4 == 0 && OnSegment(p2, q1, q2));
}

bool VectorHelper::IsPointInPolygon(const Vector2& p, std::span<const Vector2> polygon) {
    if (polygon.size() < 3) return false;
    Vector2 min = polygon[0];
    Vector2 max = polygon[0];
    for (const Vector2& v : polygon) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y)};
    }
    if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[j];
        // The first test skips horizontal edges, so the division never meets b.y == a.y. Each edge
        // crossed to the right of p flips the answer.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Takes the sign of the cross product's y part, ignoring height; parallel vectors give false.
bool VectorHelper::IsLeft(const engine::Vector3& current, const engine::Vector3& target) {
    return current.z * target.x - current.x * target.z < 0.0f;
}

engine::Vector3 VectorHelper::RotateVector(const engine::Vector3& target, float angle) {
    return engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * target;
}
