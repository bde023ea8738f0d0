/*
 * Bakes gathered triangles into a tiled Detour mesh, one tile at a time through Recast's voxel,
 * region, contour and polygon stages. Steep triangles are marked first, then tiles are built and
 * added without links. With that surface in place, link ends are snapped onto it, and the tiles
 * where links start are added again with them. The input is changed along the way: triangle areas,
 * link ends and usable flags. A successful bake hands the mesh to the caller, which must free it.
 */
#include "engine/nav/detail/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine::nav_detail {

namespace {

// Recast's own messages, passed on so a failed bake says why.
class BuildContext : public rcContext {
protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) Debug::LogWarning("navigation bake: " + std::string(message, length));
    }
};

// Recast objects must go back to the free function matching their allocator. These deleters let
// unique_ptr do it, so an early return in BuildTile releases what was built so far.
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};

// Result of one tile's bake, kept after the tile is added so that it can be added again with links
// without voxelizing. The y here is the tile row along world z.
struct TileMeshes {
    int x = 0;
    int y = 0;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> poly;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

// Smallest number of bits that can number v tiles: 12 gives 4, 16 gives 4, and 1 or 0 gives 0.
int CeilLog2(unsigned int v) {
    int bits = 0;
    while ((1u << bits) < v)
        ++bits;
    return bits;
}

class Baker {
public:
    Baker(BuildInput& input, const NavMeshSettings& settings) : _in(input), _settings(settings) {}

    dtNavMesh* Run();

private:
    void Configure();
    void MarkSteepTriangles();
    bool BuildTile(int tx, int ty, TileMeshes& out);
    bool AddTile(const TileMeshes& tile, bool withLinks);
    void SnapLinks();

    BuildInput& _in;
    const NavMeshSettings& _settings;
    BuildContext _ctx;
    rcConfig _cfg{};
    float _bmin[3] = {};
    float _bmax[3] = {};
    float _tileWorld = 0.0f;
    int _tilesX = 0;
    int _tilesZ = 0;
    std::vector<float> _triBounds;  // min x, min z, max x, max z per triangle
    dtNavMesh* _mesh = nullptr;
};

void Baker::Configure() {
    const NavMeshSettings& s = _settings;
    _cfg.cs = s.cellSize;
    _cfg.ch = s.cellHeight;
    _cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the agent gets at least the clearance
    // it needs and no extra step height. With ch 0.2, a height of 1.9 gives 10 cells and a step of
    // 0.5 gives 2.
    _cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / _cfg.ch));
    _cfg.walkableClimb = static_cast<int>(std::floor(s.agentStepHeight / _cfg.ch));
    _cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / _cfg.cs));
    _cfg.maxEdgeLen = static_cast<int>(12.0f / _cfg.cs);
    _cfg.maxSimplificationError = 1.3f;
    _cfg.minRegionArea = 8 * 8;
    _cfg.mergeRegionArea = 20 * 20;
    // Detour accepts at most six vertices per polygon; a larger value would make
    // dtCreateNavMeshData fail.
    _cfg.maxVertsPerPoly = 6;
    _cfg.tileSize = s.tileSize;
    // This margin is voxelized around each tile so that erosion sees the neighbouring geometry. It
    // must exceed the erosion radius, or tile seams would be eroded as if they were walls.
    _cfg.borderSize = _cfg.walkableRadius + 3;
    _cfg.width = _cfg.tileSize + _cfg.borderSize * 2;
    _cfg.height = _cfg.width;
    _cfg.detailSampleDist = _cfg.cs * 6.0f;
    _cfg.detailSampleMaxError = _cfg.ch;

    const int vertexCount = static_cast<int>(_in.vertices.size() / 3);
    rcCalcBounds(_in.vertices.data(), vertexCount, _bmin, _bmax);
    _tileWorld = static_cast<float>(_cfg.tileSize) * _cfg.cs;
    // The grid has at least one tile per axis, even for input with no width. With 128 cells of
    // 0.25, a tile is 32 units, and 100 units of input need 4.
    _tilesX = std::max(1, static_cast<int>(std::ceil((_bmax[0] - _bmin[0]) / _tileWorld)));
    _tilesZ = std::max(1, static_cast<int>(std::ceil((_bmax[2] - _bmin[2]) / _tileWorld)));

    const size_t triCount = _in.triangles.size() / 3;
    _triBounds.resize(triCount * 4);
    for (size_t t = 0; t < triCount; ++t) {
        float* b = &_triBounds[t * 4];
        b[0] = b[1] = INFINITY;
        b[2] = b[3] = -INFINITY;
        for (int k = 0; k < 3; ++k) {
            const float* v = &_in.vertices[static_cast<size_t>(_in.triangles[t * 3 + k]) * 3];
            b[0] = std::min(b[0], v[0]);
            b[1] = std::min(b[1], v[2]);
            b[2] = std::max(b[2], v[0]);
            b[3] = std::max(b[3], v[2]);
        }
    }
}

// Triangles too steep to stand on still block, but are not walkable.
void Baker::MarkSteepTriangles() {
    const float minNormalY = std::cos(_settings.agentMaxSlope * 3.14159265f / 180.0f);
    for (size_t t = 0; t < _in.triangleAreas.size(); ++t) {
        if (_in.triangleAreas[t] == RC_NULL_AREA) continue;
        const float* a = &_in.vertices[static_cast<size_t>(_in.triangles[t * 3]) * 3];
        const float* b = &_in.vertices[static_cast<size_t>(_in.triangles[t * 3 + 1]) * 3];
        const float* c = &_in.vertices[static_cast<size_t>(_in.triangles[t * 3 + 2]) * 3];
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        const float length = std::sqrt(rcVdot(n, n));
        // A triangle without area would divide by zero, so length is tested first. The unit
        // normal's y is the cosine of the slope: a 45 degree limit keeps about 0.707 or more. Its
        // sign counts, so winding that faces down is unwalkable too.
        if (length <= 0.0f || n[1] / length < minNormalY) _in.triangleAreas[t] = RC_NULL_AREA;
    }
}

bool Baker::BuildTile(int tx, int ty, TileMeshes& out) {
    rcConfig cfg = _cfg;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // The bounds grow by the border on each side to match width and height, which already include
    // it. For tile 1 with 32 unit tiles and a border of 1.25, x runs from 30.75 to 65.25 past
    // _bmin.
    cfg.bmin[0] = _bmin[0] + static_cast<float>(tx) * _tileWorld - border;
    cfg.bmin[1] = _bmin[1];
    cfg.bmin[2] = _bmin[2] + static_cast<float>(ty) * _tileWorld - border;
    cfg.bmax[0] = _bmin[0] + static_cast<float>(tx + 1) * _tileWorld + border;
    cfg.bmax[1] = _bmax[1];
    cfg.bmax[2] = _bmin[2] + static_cast<float>(ty + 1) * _tileWorld + border;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    const size_t triCount = _in.triangles.size() / 3;
    for (size_t t = 0; t < triCount; ++t) {
        const float* b = &_triBounds[t * 4];
        if (b[2] < cfg.bmin[0] || b[0] > cfg.bmax[0] || b[3] < cfg.bmin[2] || b[1] > cfg.bmax[2]) continue;
        tris.insert(tris.end(), &_in.triangles[t * 3], &_in.triangles[t * 3] + 3);
        areas.push_back(_in.triangleAreas[t]);
    }
    if (tris.empty()) return false;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&_ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    if (!rcRasterizeTriangles(&_ctx, _in.vertices.data(), static_cast<int>(_in.vertices.size() / 3),
                              tris.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              cfg.walkableClimb))
        return false;
    // The order matters: the first filter can make spans walkable again, such as kerbs within
    // climb height, and the later two then take away ledges and places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&_ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&_ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&_ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&_ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return false;
    solid.reset();
    // Volumes go in before erosion, so agents keep their radius from areas cut out of the mesh.
    for (const BuildInput::Volume& v : _in.volumes)
        rcMarkConvexPolyArea(&_ctx, v.footprint.data(), static_cast<int>(v.footprint.size() / 3), v.minY,
                             v.maxY, v.recastArea, *chf);
    if (!rcErodeWalkableArea(&_ctx, cfg.walkableRadius, *chf)) return false;
    if (!rcBuildDistanceField(&_ctx, *chf)) return false;
    if (!rcBuildRegions(&_ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&_ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    if (contours->nconts == 0) return false;
    out.poly.reset(rcAllocPolyMesh());
    if (!out.poly || !rcBuildPolyMesh(&_ctx, *contours, cfg.maxVertsPerPoly, *out.poly)) return false;
    out.detail.reset(rcAllocPolyMeshDetail());
    if (!out.detail || !rcBuildPolyMeshDetail(&_ctx, *out.poly, *chf, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *out.detail))
        return false;
    if (out.poly->npolys == 0) return false;

    // Voxel tops sit up to a cell above the surface they stand for; centre the error on the surface.
    out.poly->bmin[1] -= cfg.ch * 0.5f;
    out.poly->bmax[1] -= cfg.ch * 0.5f;
    // Polygon vertices are stored as offsets from bmin and moved with it, but detail vertices are
    // world positions and need the same shift one by one.
    for (int i = 0; i < out.detail->nverts; ++i)
        out.detail->verts[i * 3 + 1] -= cfg.ch * 0.5f;

    // Recast ids back to game areas; the flags carry the area's mask bit.
    for (int i = 0; i < out.poly->npolys; ++i) {
        // Undoes the shift made by RecastAreaOf: Recast area 4 becomes game area 3 with flag 8.
        // Flags hold 16 bits, so the areas with a bit are 0 to 15.
        const int area = std::max(0, out.poly->areas[i] - 1);
        out.poly->areas[i] = static_cast<unsigned char>(area);
        out.poly->flags[i] = static_cast<unsigned short>(1u << area);
    }
    out.x = tx;
    out.y = ty;
    return true;
}

bool Baker::AddTile(const TileMeshes& tile, bool withLinks) {
    dtNavMeshCreateParams p;
    std::memset(&p, 0, sizeof(p));
    const rcPolyMesh& pm = *tile.poly;
    const rcPolyMeshDetail& dm = *tile.detail;
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = dm.meshes;
    p.detailVerts = dm.verts;
    p.detailVertsCount = dm.nverts;
    p.detailTris = dm.tris;
    p.detailTriCount = dm.ntris;

    // These vectors live outside the if because p keeps raw pointers into them until
    // dtCreateNavMeshData has copied the data.
    std::vector<float> linkVerts, linkRadii;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas, linkDirs;
    std::vector<unsigned int> linkIds;
    if (withLinks) {
        // Every usable link is offered to the tile; dtCreateNavMeshData stores just those whose
        // start lies in the tile's bounds.
        for (const BuildInput::Link& link : _in.links) {
            if (!link.usable) continue;
            linkVerts.insert(linkVerts.end(),
                             {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
            linkRadii.push_back(_settings.agentRadius);
            linkFlags.push_back(link.flags);
            linkAreas.push_back(link.detourArea);
            linkDirs.push_back(link.biDirectional ? DT_OFFMESH_CON_BIDIR : 0);
            linkIds.push_back(link.userId);
        }
        p.offMeshConVerts = linkVerts.data();
        p.offMeshConRad = linkRadii.data();
        p.offMeshConFlags = linkFlags.data();
        p.offMeshConAreas = linkAreas.data();
        p.offMeshConDir = linkDirs.data();
        p.offMeshConUserID = linkIds.data();
        p.offMeshConCount = static_cast<int>(linkIds.size());
    }
    p.walkableHeight = _settings.agentHeight;
    p.walkableRadius = _settings.agentRadius;
    p.walkableClimb = _settings.agentStepHeight;
    p.tileX = tile.x;
    p.tileY = tile.y;
    p.tileLayer = 0;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    p.cs = _cfg.cs;
    p.ch = _cfg.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return false;
    // With DT_TILE_FREE_DATA the mesh owns the data once addTile succeeds; on failure it still
    // belongs here and must be freed.
    if (dtStatusFailed(_mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    return true;
}

// Link ends placed by hand sit near the floor, not on it: put them on the baked surface, where Detour
// expects them.
void Baker::SnapLinks() {
    if (_in.links.empty()) return;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(),
                                                                     dtFreeNavMeshQuery);
    if (!query || dtStatusFailed(query->init(_mesh, 512))) return;
    // For radius 0.5 and height 2, the search reaches 1.5 units each way in x, y and z. An end
    // farther than that from the mesh finds no polygon.
    const float reach = _settings.agentRadius * 2.0f + 0.5f;
    const float extents[3] = {reach, std::max(_settings.agentHeight * 0.75f, 1.0f), reach};
    dtQueryFilter filter;
    for (BuildInput::Link& link : _in.links) {
        Vector3* ends[2] = {&link.start, &link.end};
        for (Vector3* end : ends) {
            dtPolyRef ref = 0;
            float nearest[3];
            const float point[3] = {end->x, end->y, end->z};
            query->findNearestPoly(point, extents, &filter, &ref, nearest);
            if (!ref) {
                link.usable = false;
                break;
            }
            *end = {nearest[0], nearest[1], nearest[2]};
        }
        if (!link.usable) {
            Debug::LogWarning("off-mesh link " + link.name +
                              ": an end lies off the navigation mesh; link left out");
            continue;
        }
        const int sx = static_cast<int>(std::floor((link.start.x - _bmin[0]) / _tileWorld));
        const int sz = static_cast<int>(std::floor((link.start.z - _bmin[2]) / _tileWorld));
        const int ex = static_cast<int>(std::floor((link.end.x - _bmin[0]) / _tileWorld));
        const int ez = static_cast<int>(std::floor((link.end.z - _bmin[2]) / _tileWorld));
        // Detour joins an off-mesh link only within its start tile or to a neighbouring one. With
        // 32 unit tiles, x from 10 to 70 goes from tile 0 to 2 and is refused, while 40 to 70 is
        // kept.
        if (std::abs(sx - ex) > 1 || std::abs(sz - ez) > 1) {
            link.usable = false;
            Debug::LogWarning("off-mesh link " + link.name +
                              ": longer than a navigation tile; link left out");
        }
    }
}

dtNavMesh* Baker::Run() {
    // Configure reads the first vertex for the bounds, so empty input has to stop here.
    if (_in.triangles.empty()) return nullptr;
    Configure();
    MarkSteepTriangles();

    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    rcVcopy(params.orig, _bmin);
    params.tileWidth = _tileWorld;
    params.tileHeight = _tileWorld;
    // Tile and polygon indices share 22 bits of a reference, so more tiles leave fewer polygons
    // each. A 4 by 3 grid needs 4 bits: room for 16 tiles with 2^18 polygons in each. The cap at
    // 14 keeps 8 bits, or 256 polygons.
    const int tileBits = std::min(CeilLog2(static_cast<unsigned int>(_tilesX * _tilesZ)), 14);
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    _mesh = dtAllocNavMesh();
    if (!_mesh || dtStatusFailed(_mesh->init(&params))) {
        Debug::LogError("navigation bake: the mesh could not be set up");
        dtFreeNavMesh(_mesh);
        return nullptr;
    }

    std::vector<TileMeshes> tiles;
    for (int ty = 0; ty < _tilesZ; ++ty) {
        for (int tx = 0; tx < _tilesX; ++tx) {
            TileMeshes tile;
            if (!BuildTile(tx, ty, tile)) continue;
            if (AddTile(tile, false)) tiles.push_back(std::move(tile));
        }
    }
    if (tiles.empty()) {
        dtFreeNavMesh(_mesh);
        return nullptr;
    }

    SnapLinks();
    // Each link lives in the tile holding its start; bake those tiles again with the links.
    std::set<std::pair<int, int>> linkTiles;
    // The set makes a tile with several links rebuild once. Snapped starts are used, since
    // snapping may move a start over a tile edge.
    for (const BuildInput::Link& link : _in.links) {
        if (!link.usable) continue;
        linkTiles.insert({static_cast<int>(std::floor((link.start.x - _bmin[0]) / _tileWorld)),
                          static_cast<int>(std::floor((link.start.z - _bmin[2]) / _tileWorld))});
    }
    for (const TileMeshes& tile : tiles) {
        if (!linkTiles.count({tile.x, tile.y})) continue;
        // The old tile must go first, because addTile fails when its grid place is taken. The mesh
        // owns the tile's data and frees it, so no pointers are asked back.
        _mesh->removeTile(_mesh->getTileRefAt(tile.x, tile.y, 0), nullptr, nullptr);
        if (!AddTile(tile, true)) Debug::LogWarning("navigation bake: a tile with off-mesh links failed");
    }
    return _mesh;
}

}  // namespace

// Corners are not shared: each call adds three vertices, so the second triangle gets indices 3, 4
// and 5. Winding matters, as the normal decides what is walkable.
void BuildInput::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, unsigned char recastArea) {
    const int first = static_cast<int>(vertices.size() / 3);
    for (const Vector3* v : {&a, &b, &c})
        vertices.insert(vertices.end(), {v->x, v->y, v->z});
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
    triangleAreas.push_back(recastArea);
}

// The shift is needed since Recast's null area is 0: game area 0 becomes 1 and stays walkable.
unsigned char RecastAreaOf(int gameArea) {
    if (gameArea == NavMesh::NotWalkableArea) return RC_NULL_AREA;
    return static_cast<unsigned char>(gameArea + 1);
}

dtNavMesh* BuildNavMesh(BuildInput& input, const NavMeshSettings& settings) {
    Baker baker(input, settings);
    return baker.Run();
}

}  // namespace engine::nav_detail
