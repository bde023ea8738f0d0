/*
 * Tests flat shapes in the world XY plane for overlap, and keeps the collider registered with the
 * 2D world while it is enabled. Subclasses supply a footprint already in world units, with
 * WorldCenter and WorldAngle to help build it, and Overlaps picks the test by which sides are
 * circles. Shapes that just touch count as overlapping.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Physics2DWorld.h"

namespace engine {

namespace {
const TypeRegistration<Collider2D> registration("Collider2D",
                                                [](auto& t) { t.Field("offset", &Collider2D::offset); });

Vector2 Rotate(const Vector2& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Box corners projected on an axis.
void Project(const Collider2D::Footprint& box, const Vector2& axis, float& lo, float& hi) {
    const Vector2 ax = Rotate({1, 0}, box.angle), ay = Rotate({0, 1}, box.angle);
    const float c = Vector2::Dot(box.center, axis);
    // Reach of the box from its centre along the axis: half (1, 1) turned 45 degrees and projected
    // on x gives 0.707 + 0.707 = 1.414.
    const float r =
        std::fabs(Vector2::Dot(ax, axis)) * box.half.x + std::fabs(Vector2::Dot(ay, axis)) * box.half.y;
    lo = c - r;
    hi = c + r;
}

// Two boxes are apart exactly when their projections leave a gap on one of the four edge
// directions, so a single gap settles it.
bool BoxBox(const Collider2D::Footprint& a, const Collider2D::Footprint& b) {
    const Vector2 axes[] = {Rotate({1, 0}, a.angle), Rotate({0, 1}, a.angle), Rotate({1, 0}, b.angle),
                            Rotate({0, 1}, b.angle)};
    for (const Vector2& axis : axes) {
        float alo, ahi, blo, bhi;
        Project(a, axis, alo, ahi);
        Project(b, axis, blo, bhi);
        if (ahi < blo || bhi < alo) return false;
    }
    return true;
}

bool CircleBox(const Collider2D::Footprint& circle, const Collider2D::Footprint& box) {
    // Turning the offset back by the box's angle makes the box axis-aligned, so clamping yields
    // its nearest point.
    const Vector2 local = Rotate(circle.center - box.center, -box.angle);
    const Vector2 nearest(std::clamp(local.x, -box.half.x, box.half.x),
                          std::clamp(local.y, -box.half.y, box.half.y));
    return (local - nearest).sqrMagnitude() <= circle.radius * circle.radius;
}
}  // namespace

Vector2 Collider2D::WorldCenter() const {
    const Vector3 p = transform()->TransformPoint({offset.x, offset.y, 0.0f});
    return {p.x, p.y};
}

float Collider2D::WorldAngle() const {
    const Vector3 right = transform()->rotation() * Vector3::right();
    return std::atan2(right.y, right.x);
}

bool Collider2D::Overlaps(const Footprint& a, const Footprint& b) {
    if (a.circle && b.circle) {
        const float r = a.radius + b.radius;
        return (a.center - b.center).sqrMagnitude() <= r * r;
    }
    if (a.circle) return CircleBox(a, b);
    if (b.circle) return CircleBox(b, a);
    return BoxBox(a, b);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    Footprint p;
    // A default footprint is a circle of radius zero, so a point needs no test of its own.
    p.center = point;
    return Overlaps(footprint(), p);
}

void Collider2D::OnEnable() {
    _world = &Engine::Current().Service<Physics2DWorld>();
    _world->Register(*this);
}

void Collider2D::OnDisable() {
    if (_world) _world->Unregister(*this);
    _world = nullptr;
}

}  // namespace engine
