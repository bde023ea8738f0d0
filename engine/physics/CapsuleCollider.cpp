/*
 * Registers the capsule's fields and copies them into a shape description. Nothing is scaled or
 * clamped here: a height below twice the radius, or a direction outside 0 to 2, is passed on as it
 * stands.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<CapsuleCollider> registration("CapsuleCollider", [](auto& t) {
    t.template Base<Collider>();
    t.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
});
}  // namespace

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace engine
