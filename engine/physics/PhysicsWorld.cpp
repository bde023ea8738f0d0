/*
 * Runs the rigid-body simulation on top of Bullet and keeps Bullet's objects in step with the
 * game's components. Registering a collider or body just adds a record keyed by instance id; the
 * next Sync turns records into Bullet objects in a fixed order: collider roles, bodies, joints,
 * then poses. Step runs Sync, integrates forces, lets Bullet solve, writes poses and velocities
 * back and gathers contacts into events, which SendCallbacks delivers in a later phase. Records,
 * touching pairs, ignored pairs and the flags that ask for a new sync live in one WorldState
 * shared by these methods.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/render/ParticleSystemManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StructureChanges.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

namespace detail {

namespace {

// NaN fails the comparison and infinity fails isfinite, so what passes can be divided by. Sync and
// RebuildBody keep the body's last good mass when this says no.
bool ValidMass(float m) {
    return m > 0.0f && std::isfinite(m);
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// World-space pose. Records store it so that a later difference shows that something outside the
// solver moved the object.
Pose PoseOf(const Transform& t) {
    return {t.position(), t.rotation()};
}

std::string Describe(const Component& c) {
    return "\"" + c.gameObject()->name() + "\"";
}

// Exact comparison on purpose: a tiny change in size still asks for a new shape. Vertices and
// triangles are compared as pointers, so UpdateRole also compares their counts to notice a list
// that grew or shrank in place.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.center.x == b.center.x && a.center.y == b.center.y &&
           a.center.z == b.center.z && a.size.x == b.size.x && a.size.y == b.size.y && a.size.z == b.size.z &&
           a.radius == b.radius && a.height == b.height && a.direction == b.direction &&
           a.vertices == b.vertices && a.triangles == b.triangles;
}

// A null list counts as zero, so shapes without mesh data compare equal in UpdateRole.
size_t CountOf(const std::vector<Vector3>* v) {
    return v ? v->size() : 0;
}
size_t CountOf(const std::vector<int>* v) {
    return v ? v->size() : 0;
}

// Volume of the box around the shape, used as a weight for sharing out mass. A ball of radius 1
// counts as 2 * 2 * 2 = 8, not as its true volume. The small floor keeps the total above zero for
// flat shapes, because RebuildBody divides by it.
float Volume(const btCollisionShape& shape) {
    btTransform identity;
    identity.setIdentity();
    btVector3 lo, hi;
    shape.getAabb(identity, lo, hi);
    const btVector3 d = hi - lo;
    return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

// Surface values of the two colliders meeting at a new contact point.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // The index picks the child when the object is a body's compound, and does not matter for a
    // standalone collider. A collider that can't be found, or one with no material, takes the
    // default values of PhysicMaterial.
    const Collider* c0 = WorldState::ColliderOf(w0->getCollisionObject(), index0);
    const Collider* c1 = WorldState::ColliderOf(w1->getCollisionObject(), index1);
    static const PhysicMaterial fallback;
    const PhysicMaterial& m0 = c0 && c0->material ? *c0->material : fallback;
    const PhysicMaterial& m1 = c1 && c1->material ? *c1->material : fallback;
    point.m_combinedFriction = PhysicMaterial::Combine(m0.dynamicFriction, m0.frictionCombine,
                                                       m1.dynamicFriction, m1.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

// Who takes part in a broadphase pair, as the pair rules see it.
struct Side {
    // The ids use 0 for none, so the filter tests for that before it compares them. Either single
    // or body is set, depending on which kind of Bullet object was described.
    int layer = 0;
    bool trigger = false;
    bool moving = false;
    bool dynamic = false;
    int64_t bodyId = 0;
    int64_t carrierId = 0;  // controller that carries it
    const ColliderRecord* single = nullptr;
    const BodyRecord* body = nullptr;
};

// Reads the user index and pointer that RebuildBody and BuildStandalone put on their objects. A
// trigger on a body has its own Bullet object but still reports the body's id, which is how it is
// kept from pairing with its own body. An object with neither index returns false and gets no
// pairs.
bool DescribeSide(const btCollisionObject* object, Side& side) {
    if (object->getUserIndex() == kBodyObject) {
        const auto* r = static_cast<const BodyRecord*>(object->getUserPointer());
        side.layer = r->layer;
        side.moving = true;
        side.dynamic = !r->kinematic;
        side.bodyId = r->id;
        side.body = r;
        return true;
    }
    if (object->getUserIndex() == kColliderObject) {
        const auto* r = static_cast<const ColliderRecord*>(object->getUserPointer());
        side.layer = r->layer;
        side.trigger = r->trigger;
        side.moving = r->moving();
        side.dynamic = r->body && !r->body->kinematic;
        side.bodyId = r->body ? r->body->id : 0;
        // A controller counts as its own carrier, so it shares an id with the bodiless triggers it
        // carries and doesn't set them off.
        side.carrierId = r->controller ? r->id : r->riddenController;
        side.single = r;
        return true;
    }
    return false;
}

// Calls f once for a standalone collider, or once for each solid in a body's compound.
template <class F>
void ForEachRecord(const Side& s, F&& f) {
    if (s.single) f(*s.single);
    if (s.body)
        for (const ColliderRecord* r : s.body->solids)
            f(*r);
}

}  // namespace

// Moving means having a body, being a controller or riding on one. BuildStandalone chooses between
// Bullet's kinematic and static flags by this.
bool ColliderRecord::moving() const {
    return body || controller || riddenController != 0;
}

// Bullet asks this when two bounding boxes first overlap and then keeps the pair, so a change in
// layer, role or ignored pairs takes effect on touching objects only after one of them is
// reinserted.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    Side a, b;
    if (!DescribeSide(static_cast<btCollisionObject*>(p0->m_clientObject), a) ||
        !DescribeSide(static_cast<btCollisionObject*>(p1->m_clientObject), b))
        return false;
    if (a.bodyId != 0 && a.bodyId == b.bodyId) return false;
    if (a.carrierId != 0 && a.carrierId == b.carrierId) return false;
    if (!_state.settings->LayersCollide(a.layer, b.layer)) return false;
    // Bullet pairs whole objects, so one ignored combination of colliders refuses the pair for the
    // entire compound. The walk over both sides is skipped while nothing is ignored.
    if (!_state.ignored.empty()) {
        bool ignored = false;
        ForEachRecord(a, [&](const ColliderRecord& ra) {
            ForEachRecord(b, [&](const ColliderRecord& rb) { ignored = ignored || _state.Ignored(ra, rb); });
        });
        if (ignored) return false;
    }
    // A trigger needs one side that moves, a solid pair needs one side that forces can push. A
    // kinematic door therefore sets off a static trigger, but makes no contact with a static wall.
    if (a.trigger || b.trigger) return a.moving || b.moving;
    return a.dynamic || b.dynamic;
}

// --- set-up ---

WorldState::WorldState(Engine& e) : engine(e) {
    const std::string path = engine.assetsRoot() + "/config/PhysicsSettings.json";
    // The overload with an error code doesn't throw, so a path that can't be checked is treated
    // like an absent file and the defaults below are used.
    std::error_code ignoredError;
    if (std::filesystem::exists(path, ignoredError))
        settings = engine.assets().Load<PhysicsSettings>("PhysicsSettings");
    // Settings that did not come through the asset loader are owned here, and OnEnable has to be
    // called by hand.
    if (!settings) {
        ownSettings = std::make_unique<PhysicsSettings>();
        ownSettings->OnEnable();
        settings = ownSettings.get();
    }
    world.setGravity(btVector3(0, 0, 0));  // gravity is applied with drag by the body wrapper
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // This callback is one global in Bullet, not a member of the world. It runs for objects that
    // carry CF_CUSTOM_MATERIAL_CALLBACK, which both kinds of object built here set.
    gContactAddedCallback = &CombineMaterials;
}

// The world holds plain pointers to objects that the records own, so each is taken out before its
// record goes. Constraints leave first because they refer to the bodies.
WorldState::~WorldState() {
    for (auto& [id, joint] : joints)
        DropJoint(joint);
    for (auto& [id, r] : colliders)
        if (r->object) world.removeCollisionObject(r->object.get());
    for (auto& [id, r] : bodies)
        if (r->body) world.removeRigidBody(r->body.get());
}

// --- lookups ---

ColliderRecord* WorldState::ColliderRecordOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderRecord*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        if (body->solids.empty()) return nullptr;
        // Child indices match the order of solids, which RebuildBody fixes. With a single solid
        // the answer is clear whatever the index; with several, an index out of range gives null
        // and CollectContacts skips the point.
        if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size()))
            return body->solids.size() == 1 ? body->solids[0] : nullptr;
        return body->solids[static_cast<size_t>(childIndex)];
    }
    return nullptr;
}

Collider* WorldState::ColliderOf(const btCollisionObject* object, int childIndex) {
    ColliderRecord* r = ColliderRecordOf(object, childIndex);
    return r ? r->collider : nullptr;
}

// Null means the collider isn't registered. SendCallbacks relies on this to notice colliders
// removed by an earlier callback.
ColliderRecord* WorldState::Find(const Collider& c) const {
    auto it = colliders.find(c.GetInstanceID());
    return it == colliders.end() ? nullptr : it->second.get();
}

BodyRecord* WorldState::Find(const Rigidbody& rb) const {
    auto it = bodies.find(rb.GetInstanceID());
    return it == bodies.end() ? nullptr : it->second.get();
}

bool WorldState::Ignored(const ColliderRecord& a, const ColliderRecord& b) const {
    return ignored.count(MakeKey(a.id, b.id)) != 0;
}

// A collider whose shape could not be built is invisible to queries. The mask has one bit per
// layer, so layer 8 is tested against 1 << 8 = 256. A trigger is refused by Ignore, or by
// UseGlobal when the settings say that queries pass through triggers.
bool WorldState::Accepts(const ColliderRecord& r, const QueryFilter& f) const {
    if (!r.built_) return false;
    if ((f.layerMask & (1 << (r.collider->gameObject()->layer() & 31))) == 0) return false;
    if (r.trigger) {
        if (f.triggers == QueryTriggerInteraction::Ignore) return false;
        if (f.triggers == QueryTriggerInteraction::UseGlobal && !settings->queriesHitTriggers) return false;
    }
    return true;
}

// For a body, yes means that at least one of its solids passes, not that the one actually hit
// does. The child that was hit needs its own Accepts test.
bool WorldState::ObjectAccepts(const btCollisionObject* object, const QueryFilter& f) const {
    if (object->getUserIndex() == kColliderObject)
        return Accepts(*static_cast<const ColliderRecord*>(object->getUserPointer()), f);
    if (object->getUserIndex() == kBodyObject) {
        for (const ColliderRecord* r : static_cast<const BodyRecord*>(object->getUserPointer())->solids)
            if (Accepts(*r, f)) return true;
    }
    return false;
}

// Turns a world-space torque or angular impulse into an angular acceleration or velocity change.
// Zero for a kinematic body, which torque can't turn, and for one that Sync hasn't built yet.
Vector3 WorldState::InverseInertiaTimes(const BodyRecord& r, const Vector3& v) const {
    if (!r.body || r.kinematic) return Vector3::zero();
    return FromBt(r.body->getInvInertiaTensorWorld() * ToBt(v));
}

// --- membership ---

void WorldState::AddCollider(Collider& c) {
    // Nothing reaches Bullet here. The record waits for the next Sync, which structureDirty
    // guarantees will do its work.
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &c;
    record->handle = &c;
    record->id = c.GetInstanceID();
    record->controller = dynamic_cast<CharacterController*>(&c);
    colliders[record->id] = std::move(record);
    structureDirty = true;
    ++membershipChanges;
}

void WorldState::RemoveCollider(Collider& c) {
    auto it = colliders.find(c.GetInstanceID());
    if (it == colliders.end()) return;
    ColliderRecord& r = *it->second;
    // Pairs and queued events go first, without an Exit. Detach must then run before the record is
    // erased, because both the Bullet object and the body's list of solids point at it.
    ForgetPairsOf(r.id);
    Detach(r);
    // Bodiless triggers this controller carried are plain static triggers from now on.
    if (r.controller)
        for (auto& [id, other] : colliders)
            if (other->riddenController == r.id) {
                ForgetPairsOf(other->id);
                other->riddenController = 0;
                other->needsReinsert = true;
            }
    for (auto p = ignored.begin(); p != ignored.end();)
        p = (p->a == r.id || p->b == r.id) ? ignored.erase(p) : std::next(p);
    colliders.erase(it);
    structureDirty = true;
    ++membershipChanges;
}

void WorldState::AddBody(Rigidbody& rb) {
    auto record = std::make_unique<BodyRecord>();
    record->rb = &rb;
    record->handle = &rb;
    record->id = rb.GetInstanceID();
    bodies[record->id] = std::move(record);
    structureDirty = true;
    ++membershipChanges;
}

void WorldState::RemoveBody(Rigidbody& rb) {
    auto it = bodies.find(rb.GetInstanceID());
    if (it == bodies.end()) return;
    BodyRecord& r = *it->second;
    // Drops the constraint but keeps the joint entry until RemoveJoint. While a body is missing,
    // BuildJoint leaves the entry without a constraint.
    for (auto& [id, joint] : joints)
        if (joint.a.get() == &rb || joint.b.get() == &rb) DropJoint(joint);
    // Its colliders stay in the world on their own; as a new role they start new contacts.
    for (auto& [id, c] : colliders)
        if (c->body == &r) {
            ForgetPairsOf(c->id);
            Detach(*c);
        }
    if (r.body) world.removeRigidBody(r.body.get());
    bodies.erase(it);
    structureDirty = true;
    // The count also invalidates the body pointer that UpdateRole caches in each collider record.
    // Without it, a collider could go on using the record just erased.
    ++membershipChanges;
}

// Makes the world forget that this collider was touching anything. No Exit is sent, and a contact
// that still exists comes back as Enter after the next step. Events not yet handed to
// SendCallbacks are dropped too, along with those whose collider is already gone.
void WorldState::ForgetPairsOf(int64_t id) {
    for (auto it = pairs.begin(); it != pairs.end();)
        it = (it->first.a == id || it->first.b == id) ? pairs.erase(it) : std::next(it);
    events.erase(std::remove_if(events.begin(), events.end(),
                                [id](const ContactEvent& e) {
                                    const Collider* a = e.a.get();
                                    const Collider* b = e.b.get();
                                    return !a || !b || a->GetInstanceID() == id || b->GetInstanceID() == id;
                                }),
                 events.end());
}

// Returns the record to its unbuilt state: out of the world, out of its body and without a shape.
// It works from the old role, so callers run it before they change r.body.
void WorldState::Detach(ColliderRecord& r) {
    if (r.object) {
        world.removeCollisionObject(r.object.get());
        r.object.reset();
    }
    if (r.body) {
        auto& solids = r.body->solids;
        if (std::find(solids.begin(), solids.end(), &r) != solids.end()) {
            solids.erase(std::remove(solids.begin(), solids.end(), &r), solids.end());
            // The compound still points at the shape released below. Marking the body dirty makes
            // the next Sync build a new compound, which has to happen before Bullet uses this one
            // again.
            r.body->dirty = true;
        }
    }
    r.body = nullptr;
    r.childIndex = -1;
    r.built = BuiltShape();
    r.built_ = false;
}

// Taking an object out and putting it back clears the pairs Bullet has cached, so PairFilter is
// asked again. A solid on a body has no object of its own, so the whole body is marked and Sync
// reinserts it.
void WorldState::Reinsert(ColliderRecord& r) {
    if (r.object) {
        world.removeCollisionObject(r.object.get());
        world.addCollisionObject(r.object.get());
    } else if (r.body) {
        r.body->needsReinsert = true;
    }
}

// --- sync ---

Pose WorldState::FrameOfCollider(const ColliderRecord& r) const {
    const Transform& t = *r.collider->transform();
    const ShapeFrame f = FrameOf(r.shape, t.position(), t.rotation(), t.lossyScale());
    return {f.position, f.rotation};
}

// Bullet keeps a body's origin at its centre of mass, while the game keeps it at the transform.
// This goes from the game's pose to Bullet's; WriteBack does the reverse.
Pose WorldState::BodyComFrame(const BodyRecord& r, const Pose& p) const {
    return {p.position + p.rotation * r.com, p.rotation};
}

// Decides what a collider is now (solid on a body, standalone solid, trigger, or trigger carried
// by a controller) and rebuilds it only when that or its shape differs from last time.
void WorldState::UpdateRole(ColliderRecord& r) {
    Collider& c = *r.collider;
    // The hierarchy walks are most of the sync's cost, and a park's colliders almost never change
    // parent, components or switches: redo them only when something of that kind happened.
    const uint64_t structure = StructureChanges::count();
    // Both counters are needed: the first covers changes in the hierarchy, the second covers
    // records added or removed here, which changes what Find returns.
    if (r.lookupStructure != structure || r.lookupMembership != membershipChanges) {
        Rigidbody* rb = c.attachedRigidbody();
        r.foundBody = rb ? Find(*rb) : nullptr;
        r.carrierKnown = false;
        r.lookupStructure = structure;
        r.lookupMembership = membershipChanges;
    }
    BodyRecord* body = r.foundBody;
    // A controller is treated as solid even when its trigger switch is on.
    const bool trigger = c.isTrigger && !r.controller;
    int64_t ridden = 0;
    if (trigger && !body && !r.controller) {
        if (!r.carrierKnown) {
            auto* cc = c.GetComponentInParent<CharacterController>();
            r.foundCarrier = cc && cc->isActiveAndEnabled() && Find(*cc) ? cc->GetInstanceID() : 0;
            r.carrierKnown = true;
        }
        ridden = r.foundCarrier;
    }
    const int layer = c.gameObject()->layer();
    const ColliderShape shape = c.Shape();
    const Vector3 scale = c.transform()->lossyScale();
    const bool roleChanged = body != r.body || trigger != r.trigger || ridden != r.riddenController;
    const bool shapeChanged = !SameShape(shape, r.shape) || CountOf(shape.vertices) != r.vertexCount ||
                              CountOf(shape.triangles) != r.triangleCount || scale.x != r.scale.x ||
                              scale.y != r.scale.y || scale.z != r.scale.z;
    // In a new role the collider starts its contacts afresh with Enter.
    if (roleChanged) ForgetPairsOf(r.id);
    // The common case ends here. A layer change needs no new shape, just a reinsert so that the
    // pair rules are asked again. A collider whose last build failed doesn't take this path and is
    // tried again on each pass.
    if (!roleChanged && !shapeChanged && r.built_) {
        if (layer != r.layer || r.needsReinsert) {
            r.layer = layer;
            r.needsReinsert = false;
            Reinsert(r);
        }
        return;
    }
    // Has to come before the fields below are overwritten: it removes the collider from the old
    // body, not the new one.
    Detach(r);
    r.body = body;
    r.trigger = trigger;
    r.riddenController = ridden;
    r.layer = layer;
    r.shape = shape;
    r.vertexCount = CountOf(shape.vertices);
    r.triangleCount = CountOf(shape.triangles);
    r.scale = scale;
    r.needsReinsert = false;
    std::string problem;
    r.built = BuildShape(shape, scale, r.solidOnBody(), problem);
    // A failing shape is retried on each pass, so the last message is kept and a warning is logged
    // only when the text changes.
    if (!problem.empty() && problem != r.lastProblem)
        Debug::LogWarning("collider on " + Describe(c) + ": " + problem);
    r.lastProblem = problem;
    if (!r.built) return;
    r.built_ = true;
    // Solids on a body become children of its compound when RebuildBody runs later in the same
    // Sync. Everything else gets a Bullet object of its own.
    if (r.solidOnBody()) {
        body->solids.push_back(&r);
        body->dirty = true;
    } else {
        BuildStandalone(r);
    }
}

void WorldState::BuildStandalone(ColliderRecord& r) {
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.built.shape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= r.moving() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts for a trigger but doesn't push anything apart, which gives
    // CollectContacts its overlaps.
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    // Bullet skips a pair when neither object is active. Since this object never sleeps, its pairs
    // with sleeping bodies are still checked.
    r.object->setActivationState(DISABLE_DEACTIVATION);
    r.object->setUserPointer(&r);
    r.object->setUserIndex(kColliderObject);
    // Stores the transform's pose, not the shape's frame, because SyncPoses compares against the
    // transform.
    r.pose = PoseOf(*r.collider->transform());
    const Pose frame = FrameOfCollider(r);
    r.object->setWorldTransform(ToBt(frame.position, frame.rotation));
    world.addCollisionObject(r.object.get());
}

// Builds the Bullet body anew from the component and its solids. Sync calls it for dirty bodies
// after the collider roles are settled, so the list of solids is complete. Velocities are carried
// over from the component.
void WorldState::RebuildBody(BodyRecord& r) {
    Rigidbody& rb = *r.rb;
    // Constraints refer to the Bullet body that is about to be replaced. Sync builds them again
    // once the bodies are done.
    for (auto& [id, joint] : joints)
        if (joint.a.get() == &rb || joint.b.get() == &rb) DropJoint(joint);
    if (r.body) world.removeRigidBody(r.body.get());

    const float mass = ValidMass(rb.mass) ? rb.mass : r.mass;
    r.mass = mass;
    r.kinematic = rb.isKinematic;
    r.layer = rb.gameObject()->layer();
    r.constraints = rb.constraints;
    r.detection = rb.collisionDetectionMode;
    r.customCenterOfMass = rb._customCenterOfMass;
    r.customCenter = rb._centerOfMass;
    r.dirty = false;
    r.needsReinsert = false;

    // Sorting by id makes the child order independent of the order in which colliders were added.
    // It has to happen before the loops below, since volumes and child indices follow this order.
    std::sort(r.solids.begin(), r.solids.end(),
              [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    const Pose pose = PoseOf(*rb.transform());
    const Quaternion inverse = Quaternion::Inverse(pose.rotation);

    // Centre of mass: volume-weighted centre of the solid colliders unless the game set one.
    std::vector<float> volumes;
    float totalVolume = 0.0f;
    Vector3 weighted;
    for (ColliderRecord* c : r.solids) {
        const float v = Volume(*c->built.shape);
        volumes.push_back(v);
        totalVolume += v;
        // Offsets have the body's rotation removed but keep world units, so scale is already
        // included. A box of volume 1 at x = 0 and one of volume 3 at x = 4 give (0 + 12) / 4 = 3.
        weighted += (inverse * (FrameOfCollider(*c).position - pose.position)) * v;
    }
    if (r.customCenterOfMass)
        r.com = r.customCenter;
    else
        r.com = totalVolume > 0.0f ? weighted / totalVolume : Vector3::zero();
    // Lets the game read the computed centre. Sync compares this field only when a custom centre
    // is set, so writing it doesn't mark the body dirty again.
    if (!r.customCenterOfMass) rb._centerOfMass = r.com;

    r.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.solids.size()));
    btVector3 inertia(0, 0, 0);
    const Pose com = BodyComFrame(r, pose);
    for (size_t i = 0; i < r.solids.size(); ++i) {
        ColliderRecord& c = *r.solids[i];
        const Pose frame = FrameOfCollider(c);
        // Child poses are relative to the centre of mass, not to the transform, because that is
        // where Bullet has the body's origin.
        c.localToBody = {inverse * (frame.position - com.position), (inverse * frame.rotation).normalized()};
        c.childIndex = static_cast<int>(i);
        c.pose = PoseOf(*c.collider->transform());
        r.compound->addChildShape(ToBt(c.localToBody.position, c.localToBody.rotation), c.built.shape.get());
        // Each solid gets mass in proportion to its box volume: with a mass of 8 and volumes 1 and
        // 3, the shares are 2 and 6.
        const float share = mass * volumes[i] / totalVolume;
        btVector3 local;
        c.built.shape->calculateLocalInertia(share, local);
        const btMatrix3x3 rot(ToBt(c.localToBody.rotation));
        const btVector3 d = ToBt(c.localToBody.position);
        // Turns the child's inertia into the body's axes and moves it to the body's centre by the
        // parallel axis rule, keeping just the diagonal that Bullet takes. A share of 2 at d = (3,
        // 0, 0) adds 2 * (9 - 9) = 0 about x and 2 * 9 = 18 about y and z.
        for (int k = 0; k < 3; ++k) {
            float value = 0.0f;
            for (int j = 0; j < 3; ++j)
                value += rot[k][j] * rot[k][j] * local[j];
            inertia[k] += value + share * (d.length2() - d[k] * d[k]);
        }
    }
    // Without solids the sum is zero, which Bullet reads as a body that can't be turned. A tenth
    // of the mass on each axis lets torque still act.
    if (r.solids.empty()) inertia = btVector3(mass, mass, mass) * 0.1f;

    // Zero mass gives a kinematic body zero inverse mass, so contacts push the other side and not
    // this one.
    btRigidBody::btRigidBodyConstructionInfo info(r.kinematic ? 0.0f : mass, nullptr, r.compound.get(),
                                                  r.kinematic ? btVector3(0, 0, 0) : inertia);
    info.m_startWorldTransform = ToBt(com.position, com.rotation);
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    // The setting is energy per unit mass, v * v / 2, while Bullet wants a speed. The default
    // 0.005 gives sqrt(0.01) = 0.1. Negative settings count as zero.
    const float sleepSpeed = std::sqrt(2.0f * std::max(settings->sleepThreshold, 0.0f));
    info.m_linearSleepingThreshold = sleepSpeed;
    info.m_angularSleepingThreshold = sleepSpeed;
    r.body = std::make_unique<btRigidBody>(info);
    r.body->setUserPointer(&r);
    r.body->setUserIndex(kBodyObject);
    int flags = r.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (r.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        r.body->setActivationState(DISABLE_DEACTIVATION);
    }
    r.body->setCollisionFlags(flags);
    const RigidbodyConstraints k = r.constraints;
    r.body->setLinearFactor(btVector3(HasConstraint(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                      HasConstraint(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                      HasConstraint(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    r.body->setAngularFactor(
        btVector3(HasConstraint(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                  HasConstraint(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                  HasConstraint(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    // A body that moves further than the threshold in one step is swept as a sphere so that it
    // can't pass through thin things. For a compound box of 1 by 2 by 0.4 the threshold is 0.2 and
    // the sphere's radius 0.16, which stays inside the box.
    if (r.detection != CollisionDetectionMode::Discrete && !r.solids.empty()) {
        btVector3 lo, hi;
        r.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const float smallest = std::min({size.x(), size.y(), size.z()});
        r.body->setCcdMotionThreshold(smallest * 0.5f);
        r.body->setCcdSweptSphereRadius(smallest * 0.4f);
    }
    if (!r.kinematic) {
        r.body->setLinearVelocity(ToBt(rb._velocity));
        r.body->setAngularVelocity(ToBt(rb._angularVelocity));
    }
    r.body->setGravity(btVector3(0, 0, 0));
    world.addRigidBody(r.body.get());
    r.body->setGravity(btVector3(0, 0, 0));
    r.pose = pose;
}

// Brings Bullet up to date with the components. Outside a step it returns at once unless a
// transform changed or structureDirty is set. A plain field such as mass moves neither, so a
// change to it alone is picked up by the next Step, which always does the full pass.
void WorldState::Sync(bool forStep) {
    const uint64_t changes = Transform::changeCount();
    if (!forStep && !structureDirty && changes == syncedChanges) return;
    for (auto& [id, r] : colliders)
        UpdateRole(*r);
    for (auto& [id, r] : bodies) {
        const Rigidbody& rb = *r->rb;
        if (!ValidMass(rb.mass)) {
            // Warns once for each spell of bad mass; a valid value arms the warning again. The
            // body keeps its last good mass meanwhile.
            if (!r->massWarned)
                Debug::LogWarning("Rigidbody on " + Describe(rb) + ": mass " + std::to_string(rb.mass) +
                                  " is not above zero; keeping " + std::to_string(r->mass));
            r->massWarned = true;
        } else {
            r->massWarned = false;
            if (rb.mass != r->mass) r->dirty = true;
        }
        // Properties fixed when the Bullet body is built. A difference in one of them means a
        // rebuild, and a custom centre is compared only while it is in use.
        if (!r->body || rb.isKinematic != r->kinematic || rb.gameObject()->layer() != r->layer ||
            rb.constraints != r->constraints || rb.collisionDetectionMode != r->detection ||
            rb._customCenterOfMass != r->customCenterOfMass ||
            (rb._customCenterOfMass && !(rb._centerOfMass == r->customCenter)))
            r->dirty = true;
        if (r->dirty) {
            // A rebuild already takes the body out and adds it again, so a plain reinsert is
            // needed only when nothing else changed.
            RebuildBody(*r);
        } else if (r->needsReinsert) {
            r->needsReinsert = false;
            world.removeRigidBody(r->body.get());
            world.addRigidBody(r->body.get());
            r->body->setGravity(btVector3(0, 0, 0));
        }
    }
    // Runs after the bodies, because a constraint needs both Bullet bodies and their final centres
    // of mass. This also restores the joints that RebuildBody dropped.
    for (auto& [id, joint] : joints)
        if (!joint.constraint) BuildJoint(joint);
    SyncPoses(forStep);
    structureDirty = false;
    syncedChanges = Transform::changeCount();
}

// Pushes poses that changed outside the solver into Bullet. Relies on Sync having built each body
// first, as it uses r.body without a check.
void WorldState::SyncPoses(bool forStep) {
    for (auto& [id, rp] : bodies) {
        BodyRecord& r = *rp;
        Rigidbody& rb = *r.rb;
        Pose now = PoseOf(*rb.transform());
        // Move targets apply only in a step. A sync for a query leaves them pending, and WriteBack
        // clears them once the step has used them.
        if (forStep && rb._hasMovePosition) now.position = rb._movePosition;
        if (forStep && rb._hasMoveRotation) now.rotation = rb._moveRotation;
        if (!(now == r.pose)) {
            const Pose com = BodyComFrame(r, now);
            const btTransform t = ToBt(com.position, com.rotation);
            r.body->setWorldTransform(t);
            // A kinematic body keeps its old interpolation transform, because Bullet takes its
            // velocity from the distance between the two. A move of 0.1 in a step of 0.02 gives a
            // speed of 5, which then carries over to what it touches.
            if (!r.kinematic) {
                // A teleport: no sweep from the old pose.
                r.body->setInterpolationWorldTransform(t);
                r.body->activate(true);
            }
            world.updateSingleAabb(r.body.get());
            r.pose = now;
        }
        // Colliders on children of the body may have moved relative to it.
        bool childMoved = false;
        const Quaternion inverse = Quaternion::Inverse(r.pose.rotation);
        const Pose com = BodyComFrame(r, r.pose);
        for (ColliderRecord* c : r.solids) {
            const Pose childPose = PoseOf(*c->collider->transform());
            if (childPose == c->pose) continue;
            c->pose = childPose;
            const Pose frame = FrameOfCollider(*c);
            const Pose local{inverse * (frame.position - com.position),
                             (inverse * frame.rotation).normalized()};
            // A collider that was simply carried along by its body has a new world pose but can
            // keep the same local one, and then the compound needs no change.
            if (local.position == c->localToBody.position && local.rotation == c->localToBody.rotation)
                continue;
            c->localToBody = local;
            // The last argument puts off recomputing the bounds, which is done once after the loop
            // however many children moved.
            r.compound->updateChildTransform(c->childIndex, ToBt(local.position, local.rotation), false);
            childMoved = true;
        }
        if (childMoved) {
            r.compound->recalculateLocalAabb();
            world.updateSingleAabb(r.body.get());
        }
    }
    for (auto& [id, rp] : colliders) {
        ColliderRecord& r = *rp;
        // Solids on a body have no object of their own and were handled above.
        if (!r.object) continue;
        const Pose now = PoseOf(*r.collider->transform());
        if (now == r.pose) continue;
        r.pose = now;
        const Pose frame = FrameOfCollider(r);
        r.object->setWorldTransform(ToBt(frame.position, frame.rotation));
        world.updateSingleAabb(r.object.get());
    }
}

// --- step ---

void WorldState::Integrate(BodyRecord& r, float dt) {
    Rigidbody& rb = *r.rb;
    btRigidBody& body = *r.body;
    // Sleep is handled before waking, so a wake request or a pending force in the same step wins.
    if (rb._sleepRequested) {
        rb._sleepRequested = false;
        body.forceActivationState(ISLAND_SLEEPING);
        rb._velocity = rb._angularVelocity = Vector3::zero();
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (rb._wakeRequested || rb._hasPending) body.activate(true);
    rb._wakeRequested = false;
    const bool pending = rb._hasPending;
    rb._hasPending = false;
    // The sums are copied and then cleared, so each push counts for exactly one step.
    const Vector3 force = rb._force, acceleration = rb._acceleration, impulse = rb._impulse,
                  velocityChange = rb._velocityChange, torque = rb._torque,
                  angularAcceleration = rb._angularAcceleration, angularImpulse = rb._angularImpulse,
                  angularVelocityChange = rb._angularVelocityChange;
    rb._force = rb._acceleration = rb._impulse = rb._velocityChange = Vector3::zero();
    rb._torque = rb._angularAcceleration = rb._angularImpulse = rb._angularVelocityChange = Vector3::zero();
    if (!body.isActive()) return;  // asleep: gravity must not pile up

    // Force and acceleration act over the step and are multiplied by dt; impulse and velocity
    // change apply in full at once. Force and impulse are divided by mass, the other two are not.
    Vector3 a = acceleration + force / r.mass;
    if (rb.useGravity) a += settings->gravity;
    Vector3 v = rb._velocity + a * dt + (impulse / r.mass + velocityChange);
    // Drag comes after the new acceleration. A speed of 10 with drag 0.5 and dt 0.02 is multiplied
    // by 0.99 and becomes 9.9. The clamp makes very large drag stop the body instead of reversing
    // it.
    v = v * Mathf::Clamp01(1.0f - rb.drag * dt);

    Vector3 w = rb._angularVelocity;
    // The inertia products are worked out only when something was applied since the last step.
    if (pending)
        w = w + (InverseInertiaTimes(r, torque) + angularAcceleration) * dt +
            (InverseInertiaTimes(r, angularImpulse) + angularVelocityChange);
    w = w * Mathf::Clamp01(1.0f - rb.angularDrag * dt);
    const float maxW = std::max(rb.maxAngularVelocity, 0.0f);
    // Shortens the spin to the limit and keeps its axis. A negative limit counts as zero.
    if (w.sqrMagnitude() > maxW * maxW) w = w.normalized() * maxW;

    const RigidbodyConstraints k = r.constraints;
    if (HasConstraint(k, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
    if (HasConstraint(k, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
    if (HasConstraint(k, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
    if (HasConstraint(k, RigidbodyConstraints::FreezeRotationX)) w.x = 0.0f;
    if (HasConstraint(k, RigidbodyConstraints::FreezeRotationY)) w.y = 0.0f;
    if (HasConstraint(k, RigidbodyConstraints::FreezeRotationZ)) w.z = 0.0f;
    // One NaN or infinity handed to the solver would spread to the bodies in contact, so the body
    // is stopped here first.
    if (!Finite(v) || !Finite(w)) {
        Debug::LogWarning("Rigidbody on " + Describe(rb) + ": velocity became invalid; stopped");
        v = w = Vector3::zero();
    }
    rb._velocity = v;
    rb._angularVelocity = w;
}

void WorldState::Step() {
    const float dt = static_cast<float>(engine.clock().fixedDeltaTime());
    // The forced sync comes first: the loops below use each record's Bullet body, mass and
    // constraints without checking them.
    Sync(true);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = settings->defaultSolverIterations;
    info.m_restitutionVelocityThreshold = settings->bounceThreshold;

    for (auto& [id, r] : bodies)
        if (!r->kinematic) Integrate(*r, dt);
    // Runs between integration and the hand-over to Bullet, so a change it makes to a body's
    // component velocity still counts in this step.
    StepVehicles(dt);
    for (auto& [id, r] : bodies) {
        if (r->kinematic) continue;
        if (r->body->isActive()) {
            r->body->setLinearVelocity(ToBt(r->rb->_velocity));
            r->body->setAngularVelocity(ToBt(r->rb->_angularVelocity));
        }
        // Keeps the velocity from before the solver. Collision events report how fast two things
        // met, and after the solve that speed is already gone.
        r->preVelocity = r->rb->_velocity;
        r->preAngularVelocity = r->rb->_angularVelocity;
    }
    // With zero substeps Bullet makes one step of exactly dt, without splitting or interpolating
    // it, so the fixed clock stays in charge.
    world.stepSimulation(dt, 0, dt);
    // Must come before CollectContacts, because for kinematic bodies it fills in the preVelocity
    // that the events copy.
    WriteBack();
    CollectContacts();
    // Writing the results back also moved the transform counter. Taking its new value keeps a
    // following SyncTransforms from reading those writes as outside changes.
    syncedChanges = Transform::changeCount();
}

void WorldState::WriteBack() {
    for (auto& [id, rp] : bodies) {
        BodyRecord& r = *rp;
        Rigidbody& rb = *r.rb;
        if (r.kinematic) {
            r.preVelocity = FromBt(r.body->getLinearVelocity());
            r.preAngularVelocity = FromBt(r.body->getAngularVelocity());
            if (rb._hasMovePosition || rb._hasMoveRotation) {
                // r.pose already holds the move target, put there by SyncPoses, so the game's
                // transform now catches up with Bullet.
                rb.transform()->SetPositionAndRotation(r.pose.position, r.pose.rotation);
                rb._hasMovePosition = rb._hasMoveRotation = false;
                // Reads back what the transform really holds. Its rounding may differ from the
                // value written, and SyncPoses would take that for a move.
                r.pose = PoseOf(*rb.transform());
            }
            continue;
        }
        rb._hasMovePosition = rb._hasMoveRotation = false;
        // A sleeping body's transform is left alone and its velocities read as zero.
        if (!r.body->isActive()) {
            rb._velocity = rb._angularVelocity = Vector3::zero();
            continue;
        }
        const btTransform& t = r.body->getWorldTransform();
        const Quaternion rotation = FromBt(t.getRotation());
        // Undoes BodyComFrame. With the centre of mass at (0, 0.5, 0), no rotation and Bullet's
        // origin at height 2, the transform goes to height 1.5.
        const Vector3 position = FromBt(t.getOrigin()) - rotation * r.com;
        rb.transform()->SetPositionAndRotation(position, rotation);
        r.pose = PoseOf(*rb.transform());
        rb._velocity = FromBt(r.body->getLinearVelocity());
        rb._angularVelocity = FromBt(r.body->getAngularVelocity());
    }
}

// Turns Bullet's contact points into Enter, Stay and Exit events by comparing this step's touching
// colliders with those in pairs, which carries over from step to step.
void WorldState::CollectContacts() {
    struct Touch {
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> points;
        Vector3 impulse;
    };
    // Sorted by key, so events come out in a stable order whatever order Bullet lists its
    // manifolds in. Points from several manifolds of one collider pair merge into one entry.
    std::map<PairKey, Touch> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRecord* r0 = ColliderRecordOf(m->getBody0(), p.m_index0);
            ColliderRecord* r1 = ColliderRecordOf(m->getBody1(), p.m_index1);
            if (!r0 || !r1 || r0 == r1) continue;
            const bool trigger = r0->trigger || r1->trigger;
            // Bullet also reports points that are close but not touching. Triggers count from real
            // overlap, a distance of zero or less, and solids from the contact offset, 0.01 by
            // default.
            const float limit = trigger ? 0.0f : settings->defaultContactOffset;
            if (p.getDistance() > limit) continue;
            const PairKey key = MakeKey(r0->id, r1->id);
            Touch& t = now[key];
            // Bullet's order of the two objects can differ from the key's, so points are turned to
            // fit the key. The side named a is then the same in each step.
            const bool zeroIsA = r0->id == key.a;
            if (!t.a) {
                t.a = zeroIsA ? r0 : r1;
                t.b = zeroIsA ? r1 : r0;
                t.trigger = trigger;
            }
            if (trigger) continue;
            // Bullet's normal points from its second object towards the first. It is flipped when
            // needed so that it points at collider a, and the summed impulse is then the one a
            // received.
            const Vector3 towardsZero = FromBt(p.m_normalWorldOnB);
            const Vector3 normal = zeroIsA ? towardsZero : -towardsZero;
            const Vector3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
            t.points.push_back({point, normal, p.getDistance(), t.a->handle, t.b->handle});
            t.impulse += normal * p.getAppliedImpulse();
        }
    }
    // Triggers and solids on a body report the body's speed from before the solve; anything
    // without a body or controller counts as standing still.
    auto velocityOf = [](const ColliderRecord& r) {
        if (r.body) return r.body->preVelocity;
        if (r.controller) return r.controller->velocity();
        return Vector3::zero();
    };
    // Events from the previous step that were not delivered by now are dropped.
    events.clear();
    for (auto& [key, t] : now) {
        ContactEvent e;
        auto it = pairs.find(key);
        e.kind = it == pairs.end() ? ContactEvent::Kind::Enter : ContactEvent::Kind::Stay;
        if (it == pairs.end()) pairs[key] = {t.a->handle, t.b->handle, t.trigger};
        e.trigger = t.trigger;
        e.a = t.a->handle;
        e.b = t.b->handle;
        e.pointsOnA = std::move(t.points);
        e.velocityA = velocityOf(*t.a);
        e.velocityB = velocityOf(*t.b);
        e.impulseOnA = t.impulse;
        events.push_back(std::move(e));
    }
    // A pair that was touching and isn't in this step's map has ended. Its stored handles are used
    // because the colliders gave no contact this time, and its Exit carries no points or impulse.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        ContactEvent e;
        e.kind = ContactEvent::Kind::Exit;
        e.trigger = it->second.trigger;
        e.a = it->second.a;
        e.b = it->second.b;
        events.push_back(std::move(e));
        it = pairs.erase(it);
    }
}

namespace {
// The collider's object, then its body's object when that is another one.
std::vector<Handle<Component>> ReceiversOf(const Collider& c) {
    // Handles, not pointers, because a callback may destroy components that are still waiting in
    // this list. Inactive objects receive nothing.
    std::vector<Handle<Component>> out;
    auto add = [&out](const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return;
        for (const auto& component : go->components())
            out.emplace_back(component.get());
    };
    add(c.gameObject());
    const Rigidbody* rb = c.attachedRigidbody();
    if (rb && rb->gameObject() != c.gameObject()) add(rb->gameObject());
    return out;
}

// Describes the contact as self sees it. The points are stored from side a, so for side b the
// normals are reversed on a copy, leaving the event's own points unchanged for the other listener.
Collision MakeCollision(const Collider& other, const Collider& self,
                        const std::vector<ContactPoint>& pointsOnSelf, bool flip,
                        const Vector3& relativeVelocity, const Vector3& impulse) {
    Collision c;
    c.collider = const_cast<Collider*>(&other);
    Rigidbody* rb = other.attachedRigidbody();
    c.rigidbody = rb;
    c.gameObject = other.gameObject();
    // Names the body's transform when the other collider belongs to one, while gameObject stays
    // the collider's own.
    c.transform = rb ? rb->transform() : other.transform();
    c.relativeVelocity = relativeVelocity;
    c.impulse = impulse;
    for (ContactPoint p : pointsOnSelf) {
        if (flip) p.normal = -p.normal;
        p.thisCollider = const_cast<Collider*>(&self);
        p.otherCollider = const_cast<Collider*>(&other);
        c.contacts.push_back(p);
    }
    return c;
}
}  // namespace

void WorldState::SendCallbacks() {
    std::vector<ContactEvent> batch;
    // Callbacks can remove colliders, which edits events through ForgetPairsOf. Working on a
    // separate list keeps this loop valid, and the Find tests below take over the job of skipping
    // what was removed.
    batch.swap(events);
    for (const ContactEvent& e : batch) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            // A collider that left the world during earlier callbacks hears nothing more.
            if (!self || !other || !Find(*self) || !Find(*other)) break;
            if (e.trigger) {
                for (const Handle<Component>& h : ReceiversOf(*self)) {
                    Component* c = h.get();
                    // Checked again for each receiver, since the one before may have removed the
                    // other collider.
                    if (!c || !Find(*other)) continue;
                    if (e.kind == ContactEvent::Kind::Enter)
                        c->OnTriggerEnter(*other);
                    else if (e.kind == ContactEvent::Kind::Stay)
                        c->OnTriggerStay(*other);
                    else
                        c->OnTriggerExit(*other);
                }
                continue;
            }
            const Vector3 selfVelocity = side == 0 ? e.velocityA : e.velocityB;
            const Vector3 otherVelocity = side == 0 ? e.velocityB : e.velocityA;
            // Speed of the other as seen from self: a ball falling at 5 onto a still floor gets
            // (0, 5, 0), and the floor gets (0, -5, 0). The impulse changes sign in the same way.
            const Collision collision =
                MakeCollision(*other, *self, e.pointsOnA, side == 1, otherVelocity - selfVelocity,
                              side == 0 ? e.impulseOnA : -e.impulseOnA);
            for (const Handle<Component>& h : ReceiversOf(*self)) {
                Component* c = h.get();
                if (!c) continue;
                if (e.kind == ContactEvent::Kind::Enter)
                    c->OnCollisionEnter(collision);
                else if (e.kind == ContactEvent::Kind::Stay)
                    c->OnCollisionStay(collision);
                else
                    c->OnCollisionExit(collision);
            }
        }
    }
}

// --- joints ---

void WorldState::BuildJoint(Joint& j) {
    Rigidbody* a = j.a.get();
    Rigidbody* b = j.b.get();
    BodyRecord* ra = a ? Find(*a) : nullptr;
    BodyRecord* rb = b ? Find(*b) : nullptr;
    // Leaves the joint without a constraint when a body is missing or not built. Sync tries again
    // on each full pass.
    if (!ra || !rb || !ra->body || !rb->body) return;
    // Pivots are stored relative to the transforms, but Bullet measures from the centre of mass. A
    // pivot at height 1 with the centre at 0.25 becomes 0.75. Subtracting here and not in AddJoint
    // lets the pivot stay right when a rebuild moves the centre.
    j.constraint = std::make_unique<btPoint2PointConstraint>(*ra->body, *rb->body, ToBt(j.pivotA - ra->com),
                                                             ToBt(j.pivotB - rb->com));
    // The second argument turns off collisions between the two linked bodies.
    world.addConstraint(j.constraint.get(), true);
}

// Takes the constraint out of the world before freeing it, and keeps the bodies and pivots so that
// BuildJoint can make it again.
void WorldState::DropJoint(Joint& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
}

}  // namespace detail

// --- the service ---

PhysicsWorld::PhysicsWorld(Engine& engine) : _state(std::make_unique<detail::WorldState>(engine)) {
    // The hooks keep a pointer to this object, so it must stay at the same address and outlive
    // their last call.
    engine.AddPhaseHook(FramePhase::PhysicsStep, [this] { _state->Step(); });
    engine.AddPhaseHook(FramePhase::PhysicsCallbacks, [this] { _state->SendCallbacks(); });
    // Particles find what they hit with the world's rays.
    engine.Service<ParticleSystemManager>().SetCollisionProbe([](const ParticleSystem&, const Ray& ray,
                                                                 float maxDistance, LayerMask mask,
                                                                 ParticleCollisionEvent& event) {
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit, maxDistance, mask.value)) return false;
        event.intersection = hit.point;
        event.normal = hit.normal;
        event.colliderComponent = Handle<Component>(hit.collider.get());
        // A hit can come without a live collider, and then the event has a point and normal but no
        // object.
        event.other = hit.collider ? hit.collider->gameObject() : nullptr;
        return true;
    });
}

// Defined here because destroying the state needs the full WorldState type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsSettings& PhysicsWorld::settings() {
    return *_state->settings;
}

void PhysicsWorld::Register(Collider& collider) {
    _state->AddCollider(collider);
}
void PhysicsWorld::Unregister(Collider& collider) {
    _state->RemoveCollider(collider);
}
void PhysicsWorld::Register(Rigidbody& body) {
    _state->AddBody(body);
}
void PhysicsWorld::Unregister(Rigidbody& body) {
    _state->RemoveBody(body);
}
void PhysicsWorld::Register(WheelCollider& wheel) {
    _state->wheels.emplace_back(&wheel);
}
void PhysicsWorld::Unregister(WheelCollider& wheel) {
    auto& w = _state->wheels;
    // Also clears out handles whose wheel has already been destroyed.
    w.erase(std::remove_if(w.begin(), w.end(),
                           [&wheel](const Handle<WheelCollider>& h) { return !h || h.get() == &wheel; }),
            w.end());
}

void PhysicsWorld::SyncTransforms() {
    _state->Sync(false);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    const detail::PairKey key = detail::MakeKey(a.GetInstanceID(), b.GetInstanceID());
    const bool was = _state->ignored.count(key) != 0;
    // Setting the same value again costs nothing: no contacts are forgotten and nothing is
    // reinserted.
    if (was == ignore) return;
    if (ignore) {
        _state->ignored.insert(key);
        _state->ForgetPairsOf(a.GetInstanceID());
    } else {
        _state->ignored.erase(key);
    }
    // Bullet may hold a cached pair, or have refused one earlier. Reinserting both colliders makes
    // it ask PairFilter again, and structureDirty makes sure the next Sync gets to it.
    for (const Collider* c : {&a, &b})
        if (detail::ColliderRecord* r = _state->Find(*c)) r->needsReinsert = true;
    _state->structureDirty = true;
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return _state->ignored.count(detail::MakeKey(a.GetInstanceID(), b.GetInstanceID())) != 0;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    const detail::BodyRecord* r = _state->Find(body);
    // Kinematic bodies never count as asleep, nor do bodies that haven't been built yet.
    if (!r || !r->body || r->kinematic) return false;
    return r->body->getActivationState() == ISLAND_SLEEPING;
}

Vector3 PhysicsWorld::AngularVelocityChange(const Rigidbody& body, const Vector3& angularImpulse) const {
    const detail::BodyRecord* r = _state->Find(body);
    return r ? _state->InverseInertiaTimes(*r, angularImpulse) : Vector3::zero();
}

int PhysicsWorld::AddJoint(Rigidbody& a, Rigidbody& b, const Vector3& worldAnchor) {
    // A body can't be joined to itself; the caller gets 0 in place of a joint id.
    if (&a == &b) return 0;
    detail::Joint j;
    j.a = &a;
    j.b = &b;
    // Stores the anchor in each body's own rotated frame, without scale. For an unrotated body at
    // (1, 0, 0) and an anchor at (1, 2, 0) the pivot is (0, 2, 0). The constraint itself is made
    // in the next Sync, when both bodies are built.
    j.pivotA = Quaternion::Inverse(a.transform()->rotation()) * (worldAnchor - a.transform()->position());
    j.pivotB = Quaternion::Inverse(b.transform()->rotation()) * (worldAnchor - b.transform()->position());
    const int id = _state->nextJoint++;
    _state->joints.emplace(id, std::move(j));
    _state->structureDirty = true;
    return id;
}

// An unknown id, or one already removed, is ignored.
void PhysicsWorld::RemoveJoint(int id) {
    auto it = _state->joints.find(id);
    if (it == _state->joints.end()) return;
    _state->DropJoint(it->second);
    _state->joints.erase(it);
}

}  // namespace engine
