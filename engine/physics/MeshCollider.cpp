/*
 * Registers MeshCollider's scene fields and describes its mesh to the physics world through
 * pointers instead of copies.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<MeshCollider> registration("MeshCollider", [](auto& t) {
    t.template Base<Collider>();
    t.Field("convex", &MeshCollider::convex)
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);
});
}  // namespace

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::Mesh;
    // The pointers borrow this collider's own vectors, so the shape must not outlive the collider.
    s.vertices = &vertices;
    s.triangles = &triangles;
    return s;
}

}  // namespace engine
