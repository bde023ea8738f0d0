/*
 * Gives the circle's outline in the world XY plane. The larger of the two axis scales is used, so
 * uneven scaling still yields a circle: radius 0.5 at scale (2, -3) becomes 1.5.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<CircleCollider2D> registration("CircleCollider2D", [](auto& t) {
    t.template Base<Collider2D>();
    t.Field("radius", &CircleCollider2D::radius);
});
}  // namespace

Collider2D::Footprint CircleCollider2D::footprint() const {
    const Vector3 s = transform()->lossyScale();
    Footprint f;
    f.center = WorldCenter();
    f.circle = true;
    f.radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return f;
}

}  // namespace engine
