/*
 * Turns the static query and settings calls into work on the current engine's physics world state.
 * A query checks that its points and direction are finite, builds a temporary Bullet shape where
 * it needs one, packs mask and trigger mode into a filter, and hands them to RayAll, SweepAll or
 * Overlap. Single-hit forms ask for the first hit only and copy it out, while buffer forms run the
 * list form and copy what fits. Settings calls write to the world's settings, and a change to the
 * layer matrix also marks existing objects for reinsertion.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

namespace {
// Looked up on each call and not cached, so queries follow whichever engine is current.
detail::WorldState& State() {
    return Engine::Current().Service<PhysicsWorld>().state();
}

detail::QueryFilter Filter(int layerMask, QueryTriggerInteraction triggers) {
    return {layerMask, triggers};
}

// NaN or infinity would spoil the distance and bounds arithmetic of a query, so queries return
// false or an empty list when this fails.
bool ValidPoint(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Shapes below this size are taken at this size, so a zero radius sweeps like a thin ray.
float Size(float v) {
    // A negative size counts by its absolute value: -0.5 is taken as 0.5, while 0 and NaN both
    // become 0.0001.
    return std::isfinite(v) ? std::max(std::fabs(v), 1e-4f) : 1e-4f;
}

// A query box with the same small corner rounding as box colliders.
struct QueryBox {
    explicit QueryBox(const Vector3& half) : shape(btVector3(Size(half.x), Size(half.y), Size(half.z))) {
        // Worked out from the clamped sizes so that it fits the box really built, even for a flat
        // one such as (1, 0, 1). Bullet keeps a box's margin inside its half extents, so this does
        // not make the box bigger.
        shape.setMargin(detail::BoxMargin({Size(half.x), Size(half.y), Size(half.z)}));
    }
    btBoxShape shape;
};

// Copies as many as fit and returns that count: with 5 found and room for 3, the first 3 are
// written and 3 is returned. Slots beyond the count keep their old contents.
template <class T>
int Fill(const std::vector<T>& found, std::span<T> buffer) {
    const size_t n = std::min(found.size(), buffer.size());
    std::copy_n(found.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

// Does the work of Fill where the found type differs from the buffer's: each raw pointer becomes a
// Handle on assignment.
int FillHandles(const std::vector<Collider*>& found, std::span<Handle<Collider>> buffer) {
    const size_t n = std::min(found.size(), buffer.size());
    for (size_t i = 0; i < n; ++i)
        buffer[i] = found[i];
    return static_cast<int>(n);
}

// A query capsule between the centres of its two end spheres, standing on its own centre.
struct QueryCapsule {
    // Bullet measures a capsule's height between the sphere centres, without the caps. Points 2
    // apart with radius 0.5 therefore give a height of 2 and a capsule 3 long from end to end.
    QueryCapsule(const Vector3& p1, const Vector3& p2, float radius)
        : center((p1 + p2) * 0.5f), shape(Size(radius), (p2 - p1).magnitude()) {
        const Vector3 axis = p2 - p1;
        const float length = axis.magnitude();
        // btCapsuleShape stands along y, so the rotation turns up onto the axis. Points that
        // nearly coincide give no usable direction and would mean dividing by almost zero; they
        // keep identity, and the shape is in effect a sphere.
        if (length > 1e-6f) rotation = Quaternion::FromToRotation(Vector3::up(), axis / length);
    }
    Vector3 center;
    Quaternion rotation = Quaternion::identity();
    btCapsuleShape shape;
};

// Shared by CapsuleCast and CapsuleCastAll, which differ only in the value of first. The points
// and direction are not checked here, so callers must do that beforehand.
std::vector<RaycastHit> Capsule(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction,
                                float maxDistance, int layerMask, QueryTriggerInteraction q, bool first) {
    QueryCapsule capsule(p1, p2, radius);
    return State().SweepAll(capsule.shape, capsule.center, capsule.rotation, direction, maxDistance,
                            Filter(layerMask, q), first);
}

// The nearest of a first-only query's hits into `hit`.
bool First(const std::vector<RaycastHit>& hits, RaycastHit& hit) {
    // front() on an empty vector is undefined, so a miss has to leave before it.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}
}  // namespace

Vector3 Physics::gravity() {
    return State().settings->gravity;
}
void Physics::SetGravity(const Vector3& g) {
    // A non-finite gravity would spread into the velocities and positions of the bodies it acts
    // on, and NaN does not go away again by further arithmetic.
    if (!ValidPoint(g)) {
        Debug::LogWarning("Physics: gravity must be a finite vector; unchanged");
        return;
    }
    State().settings->gravity = g;
}
bool Physics::queriesHitTriggers() {
    return State().settings->queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    State().settings->queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    detail::WorldState& s = State();
    // The matrix stores which layers collide, the opposite of ignore. With ignore true and a pair
    // that already does not collide, both sides are false and the call ends, which spares the
    // reinsertion below.
    if (s.settings->LayersCollide(layerA, layerB) == !ignore) return;
    s.settings->SetLayersCollide(layerA, layerB, !ignore);
    // Pairs already in the broadphase were admitted under the old matrix.
    for (auto& [id, r] : s.colliders)
        r->needsReinsert = true;
    for (auto& [id, r] : s.bodies)
        r->needsReinsert = true;
    // Nothing is reinserted during this call; the flags and this mark leave that work to the world
    // state.
    s.structureDirty = true;
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !State().settings->LayersCollide(layerA, layerB);
}
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    Engine::Current().Service<PhysicsWorld>().IgnoreCollision(a, b, ignore);
}
bool Physics::GetIgnoreCollision(Collider& a, Collider& b) {
    return Engine::Current().Service<PhysicsWorld>().GetIgnoreCollision(a, b);
}
void Physics::SyncTransforms() {
    State().Sync(false);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      Q q) {
    // The hit is found and then thrown away, so this form costs as much as the one that returns
    // it.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, Q q) {
    // Checked ahead of State(), so a bad ray counts as a miss without touching the world.
    if (!ValidPoint(origin) || !ValidPoint(direction)) return false;
    // The final true asks for the nearest hit only, which is why First needs to look at just one
    // entry.
    return First(State().RayAll(origin, direction, maxDistance, Filter(layerMask, q), true), hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, Q q) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, Q q) {
    if (!ValidPoint(ray.origin) || !ValidPoint(ray.direction)) return {};
    return State().RayAll(ray.origin, ray.direction, maxDistance, Filter(layerMask, q), false);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             Q q) {
    // The full list is built before copying, so the hits kept are the nearest ones, and a small
    // buffer does not shorten the search.
    return Fill(RaycastAll(ray, maxDistance, layerMask, q), results);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, Q q) {
    if (!ValidPoint(origin) || !ValidPoint(direction)) return false;
    btSphereShape shape(Size(radius));
    // Turning a sphere changes nothing, so identity serves as its rotation.
    return First(State().SweepAll(shape, origin, Quaternion::identity(), direction, maxDistance,
                                  Filter(layerMask, q), true),
                 hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         Q q) {
    // The other overload takes the radius between origin and direction, so the ray's two parts go
    // on either side of it.
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, Q q) {
    if (!ValidPoint(origin) || !ValidPoint(direction)) return {};
    btSphereShape shape(Size(radius));
    return State().SweepAll(shape, origin, Quaternion::identity(), direction, maxDistance,
                            Filter(layerMask, q), false);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, int layerMask, Q q) {
    return Fill(SphereCastAll(origin, radius, direction, maxDistance, layerMask, q), results);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask, Q q) {
    if (!ValidPoint(center) || !ValidPoint(direction)) return false;
    // Each component is clamped on its own, so a zero in one of them gives a thin plate and not a
    // degenerate box.
    QueryBox box(halfExtents);
    // A rotation needs a unit quaternion, and one built up by repeated multiplication can drift
    // away from unit length.
    return First(State().SweepAll(box.shape, center, orientation.normalized(), direction, maxDistance,
                                  Filter(layerMask, q), true),
                 hit);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, int layerMask, Q q) {
    if (!ValidPoint(center) || !ValidPoint(direction)) return {};
    QueryBox box(halfExtents);
    return State().SweepAll(box.shape, center, orientation.normalized(), direction, maxDistance,
                            Filter(layerMask, q), false);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask, Q q) {
    // Both end points are tested, since one bad point would spoil the centre, the axis and the
    // length alike.
    if (!ValidPoint(point1) || !ValidPoint(point2) || !ValidPoint(direction)) return false;
    return First(Capsule(point1, point2, radius, direction, maxDistance, layerMask, q, true), hit);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance, int layerMask,
                                                Q q) {
    if (!ValidPoint(point1) || !ValidPoint(point2) || !ValidPoint(direction)) return {};
    return Capsule(point1, point2, radius, direction, maxDistance, layerMask, q, false);
}

// The caller gets raw pointers to colliders it does not own. Use them before any collider can be
// destroyed, or store them as Handles for longer use.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask, Q q) {
    if (!ValidPoint(position)) return {};
    btSphereShape shape(Size(radius));
    return State().Overlap(shape, position, Quaternion::identity(), Filter(layerMask, q), false);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Handle<Collider>> results,
                                   int layerMask, Q q) {
    return FillHandles(OverlapSphere(position, radius, layerMask, q), results);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, Q q) {
    if (!ValidPoint(center)) return {};
    QueryBox box(halfExtents);
    return State().Overlap(box.shape, center, orientation.normalized(), Filter(layerMask, q), false);
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                std::span<Handle<Collider>> results, const Quaternion& orientation,
                                int layerMask, Q q) {
    return FillHandles(OverlapBox(center, halfExtents, orientation, layerMask, q), results);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                               int layerMask, Q q) {
    if (!ValidPoint(point0) || !ValidPoint(point1)) return {};
    // QueryCapsule supplies the pose as well as the shape, because Bullet's capsule is centred on
    // its own origin and knows nothing of the two points.
    QueryCapsule capsule(point0, point1, radius);
    return State().Overlap(capsule.shape, capsule.center, capsule.rotation, Filter(layerMask, q), false);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, Q q) {
    if (!ValidPoint(position)) return false;
    btSphereShape shape(Size(radius));
    // Only emptiness matters here, so true asks for a single match where OverlapSphere passes
    // false to get them all.
    return !State().Overlap(shape, position, Quaternion::identity(), Filter(layerMask, q), true).empty();
}

bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       int layerMask, Q q) {
    // A non-finite centre gives the same false as empty space, so the caller cannot tell the two
    // apart.
    if (!ValidPoint(center)) return false;
    QueryBox box(halfExtents);
    return !State().Overlap(box.shape, center, orientation.normalized(), Filter(layerMask, q), true).empty();
}

}  // namespace engine
