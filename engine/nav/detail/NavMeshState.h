#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace engine {
class OffMeshLink;
}

namespace engine::nav_detail {

// Detour area ids: mesh areas keep their number; links with a cost modifier get one of the ids above
// NavMesh::AreaCount, whose cost is that modifier. Polygon flags carry the area bit for the area masks.
constexpr int kDetourAreaCount = 64;

// One baked link, looked up by the link polygon's user id.
struct LinkRecord {
    Handle<OffMeshLink> link;
    int area = 0;
    Vector3 start;
    Vector3 end;
};

// The baked mesh and the query object over it.
struct NavMeshState {
    NavMeshState() = default;
    ~NavMeshState();
    NavMeshState(const NavMeshState&) = delete;
    NavMeshState& operator=(const NavMeshState&) = delete;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::vector<LinkRecord> links;
    float areaCost[kDetourAreaCount] = {};

    bool ready() const { return mesh && query; }
    void Clear();
    // A filter over the areas of the mask, with the link costs.
    void MakeFilter(int areaMask, dtQueryFilter& filter) const;
    // The polygon nearest `point` within the half extents, and the point on it.
    dtPolyRef FindNearest(const Vector3& point, const Vector3& halfExtents, const dtQueryFilter& filter,
                          Vector3& nearest) const;
    bool IsLink(dtPolyRef ref) const;
    // The game area number of a polygon (a link reports its link's area).
    int AreaOf(dtPolyRef ref) const;
    const LinkRecord* LinkOf(dtPolyRef ref) const;
};

inline const float* Ptr(const Vector3& v) {
    return &v.x;
}
inline float* Ptr(Vector3& v) {
    return &v.x;
}
inline Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace engine::nav_detail
