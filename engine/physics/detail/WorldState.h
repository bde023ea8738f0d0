#pragma once

// Private to engine/physics: what the physics world keeps, Bullet objects included.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace engine {
class Collider;
class CharacterController;
class Engine;
class WheelCollider;
}  // namespace engine

namespace engine::detail {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    bool operator==(const Pose& o) const {
        return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
               rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
               rotation.w == o.rotation.w;
    }
};

struct BodyRecord;

// User index of Bullet objects: what the user pointer leads to.
constexpr int kBodyObject = 1;
constexpr int kColliderObject = 2;

struct ColliderRecord {
    Collider* collider = nullptr;
    Handle<Collider> handle;
    int64_t id = 0;
    CharacterController* controller = nullptr;  // set when the collider is a controller
    BodyRecord* body = nullptr;                 // the body it moves with
    int childIndex = -1;                        // in the body's compound, for solid colliders on a body
    std::unique_ptr<btCollisionObject> object;  // own object: static, trigger or controller colliders
    BuiltShape built;
    bool built_ = false;
    // What the current build came from.
    ColliderShape shape;
    size_t vertexCount = 0, triangleCount = 0;
    Vector3 scale;
    bool trigger = false;
    int64_t riddenController = 0;  // a bodiless trigger carried by this controller's object tree
    int layer = 0;
    Pose pose;
    Pose localToBody;  // solid colliders: frame relative to the body's centre-of-mass frame
    bool needsReinsert = false;
    std::string lastProblem;
    // Hierarchy lookups, good while neither the structure nor the world's membership changed.
    uint64_t lookupStructure = ~uint64_t(0), lookupMembership = ~uint64_t(0);
    BodyRecord* foundBody = nullptr;
    bool carrierKnown = false;  // foundCarrier is only looked up for bodiless triggers
    int64_t foundCarrier = 0;

    bool solidOnBody() const { return body && !trigger; }
    bool moving() const;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    Handle<Rigidbody> handle;
    int64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> solids;  // child order of the compound
    bool dirty = true;
    bool needsReinsert = false;
    float mass = 1.0f;
    bool massWarned = false;
    bool kinematic = false;
    int layer = 0;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    bool customCenterOfMass = false;
    Vector3 customCenter;
    Vector3 com;  // in the body's rotated frame
    Pose pose;    // transform pose at the last sync or write-back
    Vector3 preVelocity, preAngularVelocity;
};

struct PairKey {
    int64_t a = 0, b = 0;  // a < b
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};
inline PairKey MakeKey(int64_t x, int64_t y) {
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

struct PairState {
    Handle<Collider> a, b;
    bool trigger = false;
};

// One callback to send after the step, for the pair (a, b) in key order.
struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    bool trigger = false;
    Handle<Collider> a, b;
    std::vector<ContactPoint> pointsOnA;  // normals towards a
    Vector3 velocityA, velocityB;
    Vector3 impulseOnA;
};

struct Joint {
    Handle<Rigidbody> a, b;
    Vector3 pivotA, pivotB;  // in each body's rotated frame, relative to its transform origin
    std::unique_ptr<btPoint2PointConstraint> constraint;
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(struct WorldState& state) : _state(state) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    struct WorldState& _state;
};

struct QueryFilter {
    int layerMask = -1;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

struct WorldState {
    WorldState(Engine& engine);
    ~WorldState();

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter{*this};

    PhysicsSettings* settings = nullptr;
    std::unique_ptr<PhysicsSettings> ownSettings;

    std::map<int64_t, std::unique_ptr<ColliderRecord>> colliders;  // by registration
    std::map<int64_t, std::unique_ptr<BodyRecord>> bodies;
    std::vector<Handle<WheelCollider>> wheels;
    std::map<PairKey, PairState> pairs;
    std::set<PairKey> ignored;
    std::map<int, Joint> joints;
    int nextJoint = 1;
    std::vector<ContactEvent> events;
    uint64_t syncedChanges = ~uint64_t(0);
    bool structureDirty = true;
    uint64_t membershipChanges = 0;  // colliders or bodies joined or left

    // --- membership ---
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void ForgetPairsOf(int64_t colliderId);

    // --- per step ---
    void Sync(bool forStep);
    void Step();
    void SendCallbacks();

    // --- lookups ---
    static ColliderRecord* ColliderRecordOf(const btCollisionObject* object, int childIndex);
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    ColliderRecord* Find(const Collider& c) const;
    BodyRecord* Find(const Rigidbody& rb) const;
    bool Ignored(const ColliderRecord& a, const ColliderRecord& b) const;
    bool Accepts(const ColliderRecord& r, const QueryFilter& filter) const;
    bool ObjectAccepts(const btCollisionObject* object, const QueryFilter& filter) const;
    void Reinsert(ColliderRecord& r);

    // --- queries (all hits by distance, then registration) ---
    std::vector<RaycastHit> RayAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   const QueryFilter& filter, bool firstOnly);
    std::vector<RaycastHit> SweepAll(const btConvexShape& shape, const Vector3& origin,
                                     const Quaternion& rotation, const Vector3& direction, float maxDistance,
                                     const QueryFilter& filter, bool firstOnly);
    std::vector<Collider*> Overlap(btCollisionShape& shape, const Vector3& position,
                                   const Quaternion& rotation, const QueryFilter& filter, bool firstOnly);

    // --- body helpers ---
    Vector3 InverseInertiaTimes(const BodyRecord& r, const Vector3& v) const;

    // --- internals ---
    void UpdateRole(ColliderRecord& r);
    void Detach(ColliderRecord& r);
    void BuildStandalone(ColliderRecord& r);
    void RebuildBody(BodyRecord& r);
    void SyncPoses(bool forStep);
    void Integrate(BodyRecord& r, float dt);
    void StepVehicles(float dt);
    void WriteBack();
    void CollectContacts();
    void BuildJoint(Joint& j);
    void DropJoint(Joint& j);
    Pose FrameOfCollider(const ColliderRecord& r) const;
    Pose BodyComFrame(const BodyRecord& r, const Pose& transformPose) const;
};

}  // namespace engine::detail
