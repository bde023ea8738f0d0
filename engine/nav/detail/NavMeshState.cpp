/*
 * Holds a baked Detour mesh with its query, area costs and link table, and answers what a polygon
 * reference stands for. Lookups depend on ready() and give zero, false or null without it. Clear
 * frees mesh and query and resets the rest.
 */
#include "engine/nav/detail/NavMeshState.h"

#include <type_traits>

namespace engine::nav_detail {

static_assert(sizeof(Vector3) == 3 * sizeof(float) && std::is_standard_layout_v<Vector3>,
              "vectors are handed to Detour as float triples");

NavMeshState::~NavMeshState() {
    Clear();
}

void NavMeshState::Clear() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    links.clear();
    for (float& cost : areaCost)
        cost = 0.0f;
}

void NavMeshState::MakeFilter(int areaMask, dtQueryFilter& filter) const {
    // A mask of 5 admits areas 0 and 2, as a baked surface polygon carries one flag bit for its
    // area.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    // A cost of zero or less counts as unset and becomes 1.
    for (int i = 0; i < kDetourAreaCount; ++i)
        filter.setAreaCost(i, areaCost[i] > 0.0f ? areaCost[i] : 1.0f);
}

dtPolyRef NavMeshState::FindNearest(const Vector3& point, const Vector3& halfExtents,
                                    const dtQueryFilter& filter, Vector3& nearest) const {
    if (!ready()) return 0;
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter, &ref, Ptr(nearest))))
        return 0;
    return ref;
}

bool NavMeshState::IsLink(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!ready() || dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return false;
    return poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
}

const LinkRecord* NavMeshState::LinkOf(dtPolyRef ref) const {
    if (!IsLink(ref)) return nullptr;
    const dtOffMeshConnection* connection = mesh->getOffMeshConnectionByRef(ref);
    // The userId is an index into links; one past the end yields null.
    if (!connection || connection->userId >= links.size()) return nullptr;
    return &links[connection->userId];
}

int NavMeshState::AreaOf(dtPolyRef ref) const {
    // The link table comes first, so a link reports its record's area, not the one stored in its
    // polygon.
    if (const LinkRecord* link = LinkOf(ref)) return link->area;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!ready() || dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return 0;
    return poly->getArea();
}

}  // namespace engine::nav_detail
