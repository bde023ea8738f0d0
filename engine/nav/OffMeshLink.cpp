/*
 * Registers the link's fields by name and works out its two ends in world space, which
 * NavMeshWorld::Build reads when it bakes the mesh.
 */
#include "engine/nav/OffMeshLink.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<OffMeshLink> registration("OffMeshLink", [](auto& t) {
    t.template Base<Component>();
    t.Field("startTransform", &OffMeshLink::startTransform)
        .Field("endTransform", &OffMeshLink::endTransform)
        .Field("startPoint", &OffMeshLink::startPoint)
        .Field("endPoint", &OffMeshLink::endPoint)
        .Field("biDirectional", &OffMeshLink::biDirectional)
        .Field("area", &OffMeshLink::area)
        .Field("costModifier", &OffMeshLink::costModifier);
});
}  // namespace

// Each end is resolved on its own, so a transform at one end can go with a local point at the
// other.
Vector3 OffMeshLink::startPosition() const {
    if (Transform* t = startTransform.get()) return t->position();
    return transform()->TransformPoint(startPoint);
}

Vector3 OffMeshLink::endPosition() const {
    if (Transform* t = endTransform.get()) return t->position();
    return transform()->TransformPoint(endPoint);
}

}  // namespace engine
