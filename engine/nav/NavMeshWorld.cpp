/*
 * Bakes the scene's navigation mesh and answers position, ray, path, edge and random-point queries
 * on it. Build gathers triangles, volumes and links from active components into one input, bakes
 * that into the shared state, sets up a Detour query and hands the result to the crowd. The crowd
 * has to be detached before the state is cleared and attached once the query exists. The queries
 * bake on demand, snap their starting point to a polygon the area mask allows, and then ask
 * Detour. Once per frame the Navigation phase steps the crowd.
 */
#include "engine/nav/NavMeshWorld.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/nav/detail/CrowdSimulation.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/NavMeshState.h"

namespace engine {

using nav_detail::Ptr;
using nav_detail::ToVector;

namespace {
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 512;
constexpr Vector3 kPointSearchExtents{2.0f, 2.0f, 2.0f};
// Bounds the redraws in RandomPoint, so a small circle inside a large polygon cannot keep it
// drawing for long.
constexpr int kRandomPointTries = 16;

// Callers swap in area 0 when this returns false, so a bad number costs a warning and not the
// whole component. The range matters because Build also uses a link's area as a shift count for
// its flag bit.
bool ValidArea(int area, const std::string& owner) {
    if (area >= 0 && area < NavMesh::AreaCount) return true;
    Debug::LogWarning(owner + ": navigation area " + std::to_string(area) + " is outside 0.." +
                      std::to_string(NavMesh::AreaCount - 1) + "; treated as walkable");
    return false;
}

// Convex outline (x, z) of a set of points, counter-clockwise, as Recast's area marking wants.
std::vector<float> Footprint(const std::vector<Vector3>& points) {
    std::vector<std::pair<float, float>> p;
    for (const Vector3& v : points)
        p.push_back({v.x, v.z});
    // A monotone chain: sorted by x, then z, the points are walked left to right for one side of
    // the hull and back for the other. Corners (0,0), (0,1), (1,0), (1,1) come out as (0,0),
    // (1,0), (1,1), (0,1).
    std::sort(p.begin(), p.end());
    // Points that differ only in height are equal here, so they must collapse before the count of
    // three means anything.
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return {};
    auto cross = [](const std::pair<float, float>& o, const std::pair<float, float>& a,
                    const std::pair<float, float>& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<float, float>> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // A zero cross product is popped as well, so points in the middle of a straight edge are
        // left out.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // The bound t keeps the finished first side from being popped while the second is built.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    // The way back ends on the starting point again, so that last entry is cut.
    hull.resize(k - 1);
    std::vector<float> out;
    for (const auto& h : hull)
        out.insert(out.end(), {h.first, 0.0f, h.second});
    return out;
}
}  // namespace

// The crowd keeps references to the state and to _settings, so both must be declared before
// _crowd. ReadSettings then fills _settings in place, and the crowd sees the loaded values.
NavMeshWorld::NavMeshWorld(Engine& engine)
    : _engine(engine),
      _state(std::make_unique<nav_detail::NavMeshState>()),
      _crowd(std::make_unique<nav_detail::CrowdSimulation>(*_state, _settings)) {
    ReadSettings();
    _engine.AddPhaseHook(FramePhase::Navigation, [this] { Update(); });
    _engine.scenes().AddSceneLoadedListener([this](const Scene&) { Build(); });
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares them.
NavMeshWorld::~NavMeshWorld() = default;

void NavMeshWorld::ReadSettings() {
    const std::string path = _engine.assetsRoot() + "/config/NavMeshSettings.json";
    // Without the file the default settings stay in force.
    if (!std::filesystem::exists(path)) return;
    if (NavMeshSettings* loaded = _engine.assets().Load<NavMeshSettings>("NavMeshSettings")) {
        loaded->Validate("config/NavMeshSettings.json");
        _settings.agentRadius = loaded->agentRadius;
        _settings.agentHeight = loaded->agentHeight;
        _settings.agentMaxSlope = loaded->agentMaxSlope;
        _settings.agentStepHeight = loaded->agentStepHeight;
        _settings.cellSize = loaded->cellSize;
        _settings.cellHeight = loaded->cellHeight;
        _settings.tileSize = loaded->tileSize;
        _settings.maxAgents = loaded->maxAgents;
    }
}

void NavMeshWorld::EnsureBuilt() {
    if (!_built) Build();
}

nav_detail::CrowdSimulation& NavMeshWorld::crowd() {
    return *_crowd;
}

void NavMeshWorld::Build() {
    // Set before the work, so a bake that yields no mesh is not repeated by each later
    // EnsureBuilt.
    _built = true;
    // The crowd was made on the old mesh, so it has to go before the state is cleared.
    _crowd->Detach();
    _state->Clear();

    nav_detail::BuildInput input;
    std::vector<Vector3> triangles;
    // Maps a link cost to its area id: costs 3, 5 and 3 take AreaCount, AreaCount + 1 and
    // AreaCount again.
    std::map<float, int> costAreas;
    for (Component* c : _engine.allComponents()) {
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* source = dynamic_cast<NavMeshSource*>(c)) {
            const int area = ValidArea(source->area, source->gameObject()->name()) ? source->area : 0;
            triangles.clear();
            source->CollectTriangles(triangles);
            // An incomplete last triangle is dropped: seven points give two triangles and the
            // seventh is ignored.
            for (size_t i = 0; i + 2 < triangles.size(); i += 3)
                input.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2],
                                  nav_detail::RecastAreaOf(area));
        } else if (auto* volume = dynamic_cast<NavMeshModifierVolume*>(c)) {
            const int area = ValidArea(volume->area, volume->gameObject()->name()) ? volume->area : 0;
            const std::vector<Vector3> corners = volume->WorldCorners();
            nav_detail::BuildInput::Volume v;
            v.footprint = Footprint(corners);
            if (v.footprint.empty()) continue;
            // The range starts inverted, so the first corner sets both limits.
            v.minY = INFINITY;
            v.maxY = -INFINITY;
            for (const Vector3& p : corners) {
                v.minY = std::min(v.minY, p.y);
                v.maxY = std::max(v.maxY, p.y);
            }
            v.recastArea = nav_detail::RecastAreaOf(area);
            input.volumes.push_back(std::move(v));
        } else if (auto* link = dynamic_cast<OffMeshLink*>(c)) {
            const int area = ValidArea(link->area, link->gameObject()->name()) ? link->area : 0;
            // Skipped before anything is pushed, so input.links and _state->links stay paired by
            // index.
            if (area == NavMesh::NotWalkableArea) continue;
            nav_detail::BuildInput::Link l;
            l.name = link->gameObject()->name();
            l.start = link->startPosition();
            l.end = link->endPosition();
            l.biDirectional = link->biDirectional;
            // Detour filters admit a polygon by its flags and price it by its area. The flag keeps
            // the link's own area, 1 << 2 = 4 for area 2, even when detourArea is replaced by a
            // cost id below.
            l.flags = static_cast<unsigned short>(1u << area);
            l.detourArea = static_cast<unsigned char>(area);
            if (link->costModifier > 0.0f) {
                // Detour prices by area, so each distinct cost gets an area id of its own.
                auto it = costAreas.find(link->costModifier);
                if (it == costAreas.end() &&
                    NavMesh::AreaCount + static_cast<int>(costAreas.size()) < nav_detail::kDetourAreaCount)
                    it = costAreas
                             .emplace(link->costModifier,
                                      NavMesh::AreaCount + static_cast<int>(costAreas.size()))
                             .first;
                // Once the ids have run out, a link with a new cost keeps its plain area and that
                // area's price.
                if (it != costAreas.end()) l.detourArea = static_cast<unsigned char>(it->second);
            }
            // Taken before the push, so it is the index of this link in both lists.
            l.userId = static_cast<unsigned int>(input.links.size());
            input.links.push_back(l);
            nav_detail::LinkRecord record;
            record.link = link;
            record.area = area;
            _state->links.push_back(record);
        }
    }
    for (const auto& [cost, id] : costAreas)
        _state->areaCost[id] = cost;

    _state->mesh = nav_detail::BuildNavMesh(input, _settings);
    // Both lists were filled in step, so index i is the same link in each. The ends are read from
    // the input as it stands after the bake.
    for (size_t i = 0; i < input.links.size(); ++i) {
        _state->links[i].start = input.links[i].start;
        _state->links[i].end = input.links[i].end;
    }
    if (_state->mesh) {
        _state->query = dtAllocNavMeshQuery();
        // 4096 is the size of the query's pool of search nodes.
        if (!_state->query || dtStatusFailed(_state->query->init(_state->mesh, 4096))) {
            Debug::LogError("navigation: the mesh query could not be set up");
            dtFreeNavMeshQuery(_state->query);
            _state->query = nullptr;
        }
    }
    // Comes last, because the crowd is created on the new mesh and looks up a place on it for each
    // agent.
    _crowd->Attach();
}

bool NavMeshWorld::hasMesh() const {
    return _state->ready();
}

// Does not bake, so it gives 0 before the first build. Off-mesh links are counted too, since
// Detour stores each one as a polygon of its tile.
int NavMeshWorld::polygonCount() const {
    if (!_state->mesh) return 0;
    const dtNavMesh& mesh = *_state->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // A tile slot without a header is unused.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

void NavMeshWorld::Update() {
    // Covers frames that run before a scene has finished loading.
    EnsureBuilt();
    _crowd->Step(Time::deltaTime());
}

// --- queries ---

bool NavMeshWorld::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
    EnsureBuilt();
    hit = NavMeshHit{};
    hit.distance = INFINITY;
    // Written as a negation so that NaN is refused along with negative distances. On failure the
    // hit keeps its infinite distance.
    if (!_state->ready() || !(maxDistance >= 0.0f)) return false;
    dtQueryFilter filter;
    _state->MakeFilter(areaMask, filter);
    Vector3 nearest;
    const dtPolyRef ref =
        _state->FindNearest(source, {maxDistance, maxDistance, maxDistance}, filter, nearest);
    if (!ref) return false;
    const float distance = Vector3::Distance(source, nearest);
    // The search covers a box, whose corners lie farther away than maxDistance. With maxDistance
    // 2, a point off by (1.5, 0, 1.5) is in the box but 2.12 away, so it is refused.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    // The slope is not looked at; up is reported for any polygon.
    hit.normal = Vector3::up();
    hit.distance = distance;
    hit.mask = 1 << _state->AreaOf(ref);
    hit.hit = true;
    return true;
}

bool NavMeshWorld::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
    EnsureBuilt();
    hit = NavMeshHit{};
    // Starts out as a hit at the source, so a missing mesh or a start off the mesh counts as
    // blocked on the spot.
    hit.position = source;
    hit.hit = true;
    if (!_state->ready()) return true;
    dtQueryFilter filter;
    _state->MakeFilter(areaMask, filter);
    Vector3 start;
    const dtPolyRef startRef = _state->FindNearest(source, kPointSearchExtents, filter, start);
    if (!startRef) return true;
    float t = 0.0f;
    Vector3 normal;
    dtPolyRef visited[256];
    int visitedCount = 0;
    _state->query->raycast(startRef, Ptr(start), Ptr(target), &filter, &t, Ptr(normal), visited,
                           &visitedCount, 256);
    // Detour sets t to FLT_MAX when the ray reaches the target, so a t up to 1 means a wall. From
    // x 0 to x 8 with t 0.25 the point is at x 2.
    const bool blocked = t <= 1.0f;
    Vector3 point = blocked ? Vector3::LerpUnclamped(start, target, t) : target;
    // The ray runs over the surface; give the point the surface's height.
    if (visitedCount > 0) {
        float h = point.y;
        if (dtStatusSucceed(_state->query->getPolyHeight(visited[visitedCount - 1], Ptr(point), &h)))
            point.y = h;
        hit.mask = 1 << _state->AreaOf(visited[visitedCount - 1]);
    }
    hit.position = point;
    hit.normal = blocked ? normal : Vector3::zero();
    // Measured from the snapped start, not from source.
    hit.distance = Vector3::Distance(start, point);
    hit.hit = blocked;
    return blocked;
}

bool NavMeshWorld::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                                 NavMeshPath& path) {
    EnsureBuilt();
    path.ClearCorners();
    if (!_state->ready()) return false;
    dtQueryFilter filter;
    _state->MakeFilter(areaMask, filter);
    Vector3 start, end;
    const dtPolyRef startRef = _state->FindNearest(source, kPointSearchExtents, filter, start);
    const dtPolyRef endRef = _state->FindNearest(target, kPointSearchExtents, filter, end);
    if (!startRef || !endRef) return false;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    _state->query->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, polys.data(), &count,
                            kMaxPathPolys);
    if (count == 0) return false;
    // When the target cannot be reached, Detour returns the route to the polygon it found closest
    // to it. The end then moves to the nearest point of that polygon, and the call still returns
    // true; the status tells the two cases apart.
    const bool complete = polys[static_cast<size_t>(count - 1)] == endRef;
    if (!complete)
        _state->query->closestPointOnPoly(polys[static_cast<size_t>(count - 1)], Ptr(end), Ptr(end), nullptr);
    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    // Pulls the run of polygons taut into the corner points where the route bends, both ends
    // included.
    _state->query->findStraightPath(Ptr(start), Ptr(end), polys.data(), count, corners.data(), nullptr,
                                    nullptr, &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
    path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMeshWorld::FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask) {
    EnsureBuilt();
    hit = NavMeshHit{};
    hit.distance = INFINITY;
    if (!_state->ready()) return false;
    dtQueryFilter filter;
    _state->MakeFilter(areaMask, filter);
    Vector3 start;
    const dtPolyRef startRef = _state->FindNearest(source, kPointSearchExtents, filter, start);
    if (!startRef) return false;
    float distance = 0.0f;
    Vector3 point, normal;
    // The search radius is capped at 10000. The distance is measured from the snapped start, and
    // the mask below is the area of the polygon under that start.
    if (dtStatusFailed(_state->query->findDistanceToWall(startRef, Ptr(start), 10000.0f, &filter, &distance,
                                                         Ptr(point), Ptr(normal))))
        return false;
    hit.position = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.mask = 1 << _state->AreaOf(startRef);
    hit.hit = true;
    return true;
}

bool NavMeshWorld::RandomPoint(const Vector3& center, float radius, int areaMask, Vector3& result) {
    EnsureBuilt();
    // Each false return leaves the center in result.
    result = center;
    if (!_state->ready() || !(radius >= 0.0f)) return false;
    dtQueryFilter filter;
    _state->MakeFilter(areaMask, filter);
    Vector3 start;
    const dtPolyRef startRef = _state->FindNearest(center, kPointSearchExtents, filter, start);
    if (!startRef) return false;
    // Detour picks among polygons touching the circle, so a point can fall just outside it; draw again.
    for (int i = 0; i < kRandomPointTries; ++i) {
        dtPolyRef ref = 0;
        Vector3 point;
        if (dtStatusFailed(_state->query->findRandomPointAroundCircle(
                startRef, Ptr(start), radius, &filter, &Random::Value01Exclusive, &ref, Ptr(point))))
            return false;
        // Tested flat and against the requested center, not the snapped start. With radius 5 an
        // offset of (3, 4) gives 25 and passes, while (4, 4) gives 32 and is drawn again.
        const float dx = point.x - center.x, dz = point.z - center.z;
        if (dx * dx + dz * dz <= radius * radius) {
            result = point;
            return true;
        }
    }
    return false;
}

}  // namespace engine
