/*
 * Registers the box's fields for reflection and passes centre and size on unscaled, in local
 * space, so the transform's scale is not applied here.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<BoxCollider> registration("BoxCollider", [](auto& t) {
    t.template Base<Collider>();
    t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
});
}  // namespace

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace engine
