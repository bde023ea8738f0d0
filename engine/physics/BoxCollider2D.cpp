/*
 * Gives the box's outline in the world XY plane. Half sizes take the absolute value after scaling,
 * so a mirrored object still has a positive extent: size 2 at scale -3 gives a half of 3.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<BoxCollider2D> registration("BoxCollider2D", [](auto& t) {
    t.template Base<Collider2D>();
    t.Field("size", &BoxCollider2D::size);
});
}  // namespace

Collider2D::Footprint BoxCollider2D::footprint() const {
    const Vector3 s = transform()->lossyScale();
    Footprint f;
    f.center = WorldCenter();
    f.circle = false;
    f.half = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    f.angle = WorldAngle();
    return f;
}

}  // namespace engine
