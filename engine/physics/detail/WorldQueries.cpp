// Ray, sweep and overlap queries of the physics world: every hit is checked against the query's
// layer mask and trigger mode collider by collider, then ordered by distance, then registration.
#include <algorithm>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/WorldState.h"

namespace engine::detail {

namespace {
// Bullet works on finite segments; longer queries are cut here.
constexpr float kMaxQueryLength = 1.0e4f;

// Nearest hit so far on one collider. The record pointer is borrowed from the world, so it is
// turned into a RaycastHit before the query returns.
struct Found {
    ColliderRecord* record = nullptr;
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

// The transform reported is the rigidbody's when the collider has one, so hits on different child
// colliders of one body share it.
RaycastHit ToHit(const Found& f) {
    RaycastHit hit;
    Collider* c = f.record->collider;
    hit.collider = c;
    Rigidbody* rb = c->attachedRigidbody();
    hit.rigidbody = rb;
    hit.transform = rb ? rb->transform() : c->transform();
    hit.point = f.point;
    hit.normal = f.normal;
    hit.distance = f.distance;
    return hit;
}

// The map iterates in id order and the sort is stable, so hits at equal distance stay in
// registration order: ids 3, 5 and 8 at distances 2, 1 and 2 come out as 5, 3, 8.
std::vector<RaycastHit> Ordered(std::map<int64_t, Found>& found, bool firstOnly) {
    std::vector<Found> list;
    for (auto& [id, f] : found)
        list.push_back(f);
    std::stable_sort(list.begin(), list.end(),
                     [](const Found& a, const Found& b) { return a.distance < b.distance; });
    // The cut comes after sorting, since the collectors may hold several colliders even when only
    // the first is wanted.
    if (firstOnly && list.size() > 1) list.resize(1);
    std::vector<RaycastHit> out;
    out.reserve(list.size());
    for (const Found& f : list)
        out.push_back(ToHit(f));
    return out;
}

// For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape info the
// result is -1, meaning no child.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Returns a unit normal that points back towards where the query came from. For a ray going down,
// a reported normal of (0, -1, 0) has dot product 1 with the direction and is flipped to (0, 1,
// 0).
Vector3 FacingAgainst(Vector3 normal, const Vector3& direction) {
    normal = normal.normalized();
    return Vector3::Dot(normal, direction) > 0.0f ? -normal : normal;
}

// Keeps the nearest accepted hit of each collider along a ray. Whole Bullet objects are filtered
// first in needsCollision, then single colliders in addSingleResult, because one body's compound
// can hold colliders that the filter treats differently.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(WorldState& s, const QueryFilter& f, const Vector3& o, const Vector3& d, float len,
                 bool first)
        : state(s), filter(f), origin(o), direction(d), length(len), firstOnly(first) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return state.ObjectAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* rec = WorldState::ColliderRecordOf(r.m_collisionObject, ChildOf(r.m_localShapeInfo));
        // Returning the unchanged fraction rejects the hit without shortening the ray, so
        // colliders behind it are still tested.
        if (!rec || !state.Accepts(*rec, filter) || StartsInside(*rec)) return m_closestHitFraction;
        // Bullet reports a fraction of the segment: 0.25 on a length of 40 is a distance of 10.
        const float distance = r.m_hitFraction * length;
        auto it = found.find(rec->id);
        if (it == found.end() || distance < it->second.distance) {
            Vector3 normal = FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                                       : r.m_collisionObject->getWorldTransform().getBasis() *
                                                             r.m_hitNormalLocal);
            found[rec->id] = {rec, distance, origin + direction * distance, FacingAgainst(normal, direction)};
        }
        // When all hits are wanted the fraction has to stay at 1, as lowering it would make Bullet
        // drop everything farther away. For a first-hit query that is exactly the gain.
        if (!firstOnly) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    // A ray that starts inside a solid shape does not see it.
    bool StartsInside(const ColliderRecord& rec) {
        // Meshes skip the inside test, so a ray can hit them wherever it starts.
        if (rec.shape.kind == ColliderShape::Kind::Mesh) return false;
        auto it = inside.find(rec.id);
        if (it != inside.end()) return it->second;
        // An origin that is its own closest point on the collider counts as inside. The answer is
        // cached by id because Bullet can report the same collider more than once.
        const bool in = rec.collider->ClosestPoint(origin) == origin;
        inside[rec.id] = in;
        return in;
    }

    WorldState& state;
    QueryFilter filter;
    Vector3 origin, direction;
    float length;
    bool firstOnly;
    std::map<int64_t, Found> found;
    std::map<int64_t, bool> inside;
};

// Sweep counterpart of the ray collector. It never shortens the sweep, leaving first-only
// selection to Ordered, and it holds the skip set by reference, so the set must outlive it.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(WorldState& s, const QueryFilter& f, const std::set<int64_t>& skip, const Vector3& d,
                   float len)
        : state(s), filter(f), skipped(skip), direction(d), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return state.ObjectAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderRecord* rec =
            WorldState::ColliderRecordOf(r.m_hitCollisionObject, ChildOf(r.m_localShapeInfo));
        // Skipped colliders already have a hit at distance 0 from the start overlap, and a second
        // result here would replace it during the merge.
        if (!rec || !state.Accepts(*rec, filter) || skipped.count(rec->id)) return m_closestHitFraction;
        const float distance = r.m_hitFraction * length;
        auto it = found.find(rec->id);
        if (it == found.end() || distance < it->second.distance) {
            const Vector3 normal =
                FromBt(normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            // Despite its name, m_hitPointLocal is in world space for Bullet's convex sweeps, so
            // it needs no transform.
            found[rec->id] = {rec, distance, FromBt(r.m_hitPointLocal), FacingAgainst(normal, direction)};
        }
        return m_closestHitFraction;
    }

    WorldState& state;
    QueryFilter filter;
    const std::set<int64_t>& skipped;
    Vector3 direction;
    float length;
    std::map<int64_t, Found> found;
};

// Gathers the colliders touching a query object. Keying by id reduces several contact points on
// one collider to a single entry.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(WorldState& s, const QueryFilter& f, const btCollisionObject& q)
        : state(s), filter(f), query(q) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return state.ObjectAccepts(static_cast<btCollisionObject*>(proxy->m_clientObject), filter);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are close but still apart, with a positive distance.
        // Exact touching, at 0, counts as overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The query object can arrive on either side of the pair, so the other side and its
        // matching child index are picked together.
        const bool zeroIsQuery = w0->getCollisionObject() == &query;
        const btCollisionObjectWrapper* other = zeroIsQuery ? w1 : w0;
        ColliderRecord* rec =
            WorldState::ColliderRecordOf(other->getCollisionObject(), zeroIsQuery ? index1 : index0);
        if (rec && state.Accepts(*rec, filter)) found[rec->id] = rec;
        return 0;
    }

    WorldState& state;
    QueryFilter filter;
    const btCollisionObject& query;
    std::map<int64_t, ColliderRecord*> found;
};
}  // namespace

std::vector<RaycastHit> WorldState::RayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           const QueryFilter& filter, bool firstOnly) {
    const Vector3 dir = direction.normalized();
    // The negated comparison also turns away NaN. A zero distance gives no ray hits, whereas
    // SweepAll accepts it and reports the starting overlaps.
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return {};
    Sync(false);
    // The collector must get the same cut length that places the segment's end, because it turns
    // fractions back into distances with it. An infinite maxDistance becomes finite here.
    const float length = std::min(maxDistance, kMaxQueryLength);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector collector(*this, filter, origin, dir, length, firstOnly);
    collector.m_closestHitFraction = 1.0f;
    world.rayTest(from, to, collector);
    return Ordered(collector.found, firstOnly);
}

// Combines an overlap test at the start with a sweep along the direction, so shapes that begin in
// contact are reported too. The rotation is the same at both ends, so the shape does not turn on
// its way.
std::vector<RaycastHit> WorldState::SweepAll(const btConvexShape& shape, const Vector3& origin,
                                             const Quaternion& rotation, const Vector3& direction,
                                             float maxDistance, const QueryFilter& filter, bool firstOnly) {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return {};
    Sync(false);
    // What the shape already overlaps at its start is hit at distance 0, at the origin.
    std::map<int64_t, Found> found;
    std::set<int64_t> skip;
    // All overlaps are needed even for a first-only query, since each must be kept out of the
    // sweep. The cast is there because Overlap takes a non-const shape, which it only hands to a
    // temporary object.
    for (Collider* c : Overlap(const_cast<btConvexShape&>(shape), origin, rotation, filter, false)) {
        ColliderRecord* rec = Find(*c);
        skip.insert(rec->id);
        // With no surface crossed there is no real contact normal, so the reversed direction
        // stands in for it.
        found[rec->id] = {rec, 0.0f, origin, -dir};
    }
    const float length = std::min(maxDistance, kMaxQueryLength);
    if (length > 0.0f) {
        SweepCollector collector(*this, filter, skip, dir, length);
        world.convexSweepTest(&shape, ToBt(origin, rotation), ToBt(origin + dir * length, rotation),
                              collector, 0.0f);
        for (auto& [id, f] : collector.found)
            found[id] = f;
    }
    return Ordered(found, firstOnly);
}

// Tests the shape through a temporary collision object that is never added to the world. Results
// come in registration order, so firstOnly returns the earliest registered collider, not the
// nearest.
std::vector<Collider*> WorldState::Overlap(btCollisionShape& shape, const Vector3& position,
                                           const Quaternion& rotation, const QueryFilter& filter,
                                           bool firstOnly) {
    Sync(false);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(ToBt(position, rotation));
    OverlapCollector collector(*this, filter, query);
    world.contactTest(&query, collector);
    std::vector<Collider*> out;
    for (auto& [id, rec] : collector.found) {
        out.push_back(rec->collider);
        if (firstOnly) break;
    }
    return out;
}

}  // namespace engine::detail
