/*
 * Static entry points for asking the physics world what a ray, a moving shape or a resting shape
 * touches, and for changing gravity and collision filters. Casts come as a single-hit form that
 * returns bool and fills a RaycastHit, and as a list form; some queries also have a buffer form
 * that writes into the caller's memory and returns a count. The class holds no data of its own:
 * calls go to the current engine's world, so an engine must be current when they are made.
 */
#pragma once

#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// A declaration is enough, because the signatures use Collider only through references, pointers
// and handles.
class Collider;

// Queries and settings of the current engine's physics world. Every query first brings the world up
// to the transforms, skips disabled colliders and inactive objects, and takes a layer mask and a
// trigger mode. Casts that find several hits list them by distance, then by collider registration;
// overlaps list by registration. A sweep that starts inside a collider reports it at distance 0 with
// the point at the origin. Buffer forms fill in that order and stop when the buffer is full.
class Physics {
public:
    // Masks hold one bit per layer, so this is layer 2 and has the value 4.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // All bits except bit 2, so casts and checks pass over layer 2 unless the caller gives a mask
    // that includes it.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    // In two's complement, -1 has all 32 bits set. The overlap queries default to this and so
    // include layer 2, unlike the casts and checks.
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = Mathf::Infinity;
    using Q = QueryTriggerInteraction;

    static Vector3 gravity();
    // A vector with a NaN or infinite component is refused with a warning, and the old gravity
    // stays.
    static void SetGravity(const Vector3& g);
    static bool queriesHitTriggers();
    // Written to the world's settings and not kept per caller. To choose a trigger mode for one
    // query, pass its triggers argument instead.
    static void SetQueriesHitTriggers(bool hit);
    // Passing false lets the two layers collide again. A real change marks all registered
    // colliders and bodies for reinsertion, which costs more the larger the scene; asking for the
    // state already in force does nothing.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Concerns one pair of colliders, where IgnoreLayerCollision concerns whole layers.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(Collider& a, Collider& b);
    // Queries do this by themselves, so it is needed only where other code relies on the world
    // matching transforms that have just moved.
    static void SyncTransforms();

    // Rays; one starting inside a solid collider does not see it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
    // hit is written only when the result is true; on a miss it keeps its old contents, so test
    // the result before reading it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        Q triggers = Q::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
    // A non-finite origin or direction gives an empty list, the same as hitting nothing.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              Q triggers = Q::UseGlobal);
    // Returns how many entries were written, at most results.size(). Loop up to that count and not
    // over the whole span, since later entries may be left from an earlier call.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                               int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);

    // Sweeps.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           Q triggers = Q::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius,
                                                 const Vector3& direction, float maxDistance = Infinity,
                                                 int layerMask = DefaultRaycastLayers,
                                                 Q triggers = Q::UseGlobal);
    // A return equal to results.size() may mean that more was hit; as hits are sorted by distance,
    // those left out are the farthest.
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance = Infinity,
                                  int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
    // halfExtents run from the centre to the faces, so (1, 1, 1) is a cube 2 wide. orientation
    // stands before maxDistance, so a cast of limited length must pass it too, even when it is
    // identity.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hit, const Quaternion& orientation = Quaternion::identity(),
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        Q triggers = Q::UseGlobal);
    static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                              const Vector3& direction,
                                              const Quaternion& orientation = Quaternion::identity(),
                                              float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              Q triggers = Q::UseGlobal);
    // A capsule between the centres of its two end spheres.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                            const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                            int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
    // Two equal points are allowed and sweep a sphere of the given radius.
    static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                  const Vector3& direction, float maxDistance = Infinity,
                                                  int layerMask = DefaultRaycastLayers,
                                                  Q triggers = Q::UseGlobal);

    // Overlaps.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                                int layerMask = AllLayers, Q triggers = Q::UseGlobal);
    // Overlaps are listed by registration and not by distance, so a full buffer holds the
    // colliders registered earliest, which need not be the nearest.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius,
                                     std::span<Handle<Collider>> results, int layerMask = AllLayers,
                                     Q triggers = Q::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::identity(),
                                             int layerMask = AllLayers, Q triggers = Q::UseGlobal);
    // results stands before orientation so that orientation can keep its default; OverlapBox has
    // them without a buffer between.
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                  std::span<Handle<Collider>> results,
                                  const Quaternion& orientation = Quaternion::identity(),
                                  int layerMask = AllLayers, Q triggers = Q::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 int layerMask = AllLayers, Q triggers = Q::UseGlobal);
    // Tells only whether something is there. With default masks it can return false where
    // OverlapSphere finds a collider, because layer 2 is left out here.
    static bool CheckSphere(const Vector3& position, float radius, int layerMask = DefaultRaycastLayers,
                            Q triggers = Q::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quaternion::identity(),
                         int layerMask = DefaultRaycastLayers, Q triggers = Q::UseGlobal);
};

}  // namespace engine
