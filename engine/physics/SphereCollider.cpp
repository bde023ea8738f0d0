/*
 * Registers the sphere's two fields on top of its Collider base and packs them, still unscaled and
 * unclamped, into the ColliderShape that describes it.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<SphereCollider> registration("SphereCollider", [](auto& t) {
    t.template Base<Collider>();
    t.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
});
}  // namespace

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace engine
