/*
 * Registers the volume's editable fields and turns its local box into eight world-space points.
 */
#include "engine/nav/NavMeshModifierVolume.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<NavMeshModifierVolume> registration("NavMeshModifierVolume", [](auto& t) {
    t.template Base<Component>();
    t.Field("size", &NavMeshModifierVolume::size)
        .Field("center", &NavMeshModifierVolume::center)
        .Field("area", &NavMeshModifierVolume::area);
});
}  // namespace

std::vector<Vector3> NavMeshModifierVolume::WorldCorners() const {
    std::vector<Vector3> corners;
    corners.reserve(8);
    const Vector3 h = size * 0.5f;
    // Bits 0, 1 and 2 of i pick the positive side in x, y and z: i = 5 is (+x, -y, +z).
    for (int i = 0; i < 8; ++i)
        corners.push_back(transform()->TransformPoint(
            center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z)));
    return corners;
}

}  // namespace engine
