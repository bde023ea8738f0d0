/*
 * Moves an upright capsule through the physics world by sweeping it, without simulated forces.
 * Move first pushes the capsule out of overlaps, then runs a trial of three parts: up by the step
 * height and any upward motion, sideways with sliding, and down again. If the raised trial gains
 * height without reaching walkable ground, it is run again without the step. Sweeps and overlap
 * tests share one rule for what blocks the capsule. The new position and motion state are stored
 * before listeners hear of the hits, and SimpleMove bases its fall speed on the grounded state
 * left by the previous Move.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

namespace {
const EnumRegistration<CollisionFlags> flagNames({{"None", 0}, {"Sides", 1}, {"Above", 2}, {"Below", 4}});

const TypeRegistration<CharacterController> registration("CharacterController", [](auto& t) {
    t.template Base<Collider>();
    t.Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance);
});

// Each pass spends the motion up to one surface and redirects the rest; what is left after the
// fifth is dropped, which ends the loop in corners that keep turning the motion.
constexpr int kSlideIterations = 5;

using detail::QueryFilter;

int LayersTouching(const PhysicsSettings& s, int layer) {
    int mask = 0;
    for (int i = 0; i < 32; ++i)
        if (s.LayersCollide(layer, i)) mask |= 1 << i;
    return mask;
}

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    Vector3 normal;
    Vector3 point;
    detail::ColliderRecord* record = nullptr;
};

// Sweeps the controller's capsule against the solid colliders it may touch.
class CapsuleSweep : public btCollisionWorld::ConvexResultCallback {
public:
    CapsuleSweep(detail::WorldState& state, const detail::ColliderRecord* self, int layer,
                 const Vector3& direction)
        : _state(state), _self(self), _layer(layer), _direction(direction) {}

    // Coarse test per Bullet object. Triggers, layers and ignored pairs are properties of the
    // single collider record, so they wait for Blocks.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != (_self ? _self->object.get() : nullptr) &&
               (object->getUserIndex() == detail::kBodyObject ||
                object->getUserIndex() == detail::kColliderObject);
    }

    // Returning m_closestHitFraction unchanged rejects a contact and leaves the sweep open to
    // others; an accepted hit lowers it, so farther surfaces drop out.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        detail::ColliderRecord* rec = detail::WorldState::ColliderRecordOf(
            r.m_hitCollisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!Blocks(rec)) return m_closestHitFraction;
        Vector3 normal =
            detail::FromBt(normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal)
                .normalized();
        if (Vector3::Dot(normal, _direction) > 0.0f) normal = -normal;
        // Surfaces we slide along or move away from do not stop us.
        if (Vector3::Dot(normal, _direction) > -1e-3f) return m_closestHitFraction;
        if (r.m_hitFraction >= result.fraction && result.hit) return m_closestHitFraction;
        result = {true, r.m_hitFraction, normal, detail::FromBt(r.m_hitPointLocal), rec};
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    // The one rule for what stops the capsule, used by the sweeps and by Penetration. With a null
    // _self the tests for ridden colliders and ignored pairs are skipped.
    bool Blocks(const detail::ColliderRecord* rec) const {
        if (!rec || rec == _self || rec->trigger || !rec->built_) return false;
        if (!_state.settings->LayersCollide(_layer, rec->layer)) return false;
        if (rec->riddenController && _self && rec->riddenController == _self->id) return false;
        return !_self || !_state.Ignored(*_self, *rec);
    }

    SweepHit result;

private:
    detail::WorldState& _state;
    const detail::ColliderRecord* _self;
    int _layer;
    Vector3 _direction;
};

// Pushes out of whatever the capsule overlaps at `position`.
class Penetration : public btCollisionWorld::ContactResultCallback {
public:
    Penetration(const CapsuleSweep& filter, const btCollisionObject& probe)
        : _filter(filter), _probe(probe) {}

    // Keeps only the deepest blocking contact, as a push along its normal. The probe can be either
    // of the two objects, so both the choice of the other record and the sign of the normal depend
    // on which one it is. Negative distance means overlap: -0.02 gives a push 0.02 long.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool zeroIsProbe = w0->getCollisionObject() == &_probe;
        const detail::ColliderRecord* rec = detail::WorldState::ColliderRecordOf(
            (zeroIsProbe ? w1 : w0)->getCollisionObject(), zeroIsProbe ? index1 : index0);
        if (cp.getDistance() >= 0.0f || !_filter.Blocks(rec)) return 0;
        // The normal on B points towards A; we want the way out for the probe.
        Vector3 n = detail::FromBt(cp.m_normalWorldOnB);
        if (!zeroIsProbe) n = -n;
        const float depth = -cp.getDistance();
        if (depth > deepest) {
            deepest = depth;
            push = n * depth;
        }
        return 0;
    }

    float deepest = 0.0f;
    Vector3 push;

private:
    const CapsuleSweep& _filter;
    const btCollisionObject& _probe;
};
}  // namespace

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    return s;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    _grounded = false;
    _velocity = Vector3::zero();
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled() || !_world) {
        Debug::LogWarning("CharacterController on \"" + gameObject()->name() +
                          "\": Move on an inactive controller");
        return CollisionFlags::None;
    }
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        Debug::LogWarning("CharacterController on \"" + gameObject()->name() +
                          "\": Move with an invalid motion");
        return CollisionFlags::None;
    }
    detail::WorldState& state = _world->state();
    state.Sync(false);
    const detail::ColliderRecord* self = state.Find(*this);
    Transform& t = *transform();
    const Vector3 scale = detail::AbsScale(t.lossyScale());
    // Width follows the larger horizontal scale, and the height is at least two radii so that the
    // cylinder part is never negative. btCapsuleShape takes the cylinder length without the caps:
    // radius 0.5 and height 2 at scale 1 give a cylinder of 1.
    const float r = std::max(radius * std::max(scale.x, scale.z), 1e-3f);
    const float h = std::max(height * scale.y, 2.0f * r);
    const float skin = std::max(skinWidth, 1e-3f);
    btCapsuleShape capsule(r, h - 2.0f * r);
    // The capsule ignores the transform's rotation, and the centre offset is scaled but not
    // turned, so tilting the object neither tips nor shifts it.
    const Quaternion rotation = Quaternion::identity();
    const int layer = gameObject()->layer();
    const Vector3 offset = Vector3::Scale(center, t.lossyScale());
    const Vector3 start = t.position();
    std::vector<ControllerColliderHit> hits;

    auto sweep = [&](const Vector3& from, const Vector3& delta, SweepHit& out) {
        const float length = delta.magnitude();
        if (length <= 1e-6f) return false;
        const Vector3 dir = delta / length;
        CapsuleSweep cb(state, self, layer, dir);
        state.world.convexSweepTest(&capsule, detail::ToBt(from + offset, rotation),
                                    detail::ToBt(from + offset + delta, rotation), cb, 0.0f);
        out = cb.result;
        return out.hit;
    };
    auto record = [&](const SweepHit& s, const Vector3& dir, float length) {
        if (!s.record) return;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = s.record->collider;
        hit.point = s.point;
        hit.normal = s.normal;
        hit.moveDirection = dir;
        hit.moveLength = length;
        hits.push_back(hit);
    };
    // Slopes are compared by the y of the normal: a limit of 45 degrees gives 0.707, so a y of 0.8
    // is walkable and 0.6 is not.
    const float cosLimit = std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    auto walkable = [&](const Vector3& n) { return n.y >= cosLimit - 1e-4f; };

    float feet = 0.0f;  // bottom of the capsule before this move, once out of any overlap
    // Moves along `delta`, sliding on what it meets. Horizontal passes treat steep surfaces as walls.
    auto slide = [&](Vector3 pos, Vector3 delta, bool horizontal, CollisionFlags& flags, SweepHit* last) {
        for (int i = 0; i < kSlideIterations; ++i) {
            const float length = delta.magnitude();
            if (length <= 1e-6f) break;
            const Vector3 dir = delta / length;
            SweepHit s;
            // Look a skin further than we go, so we stop a skin short of what is there.
            if (!sweep(pos, dir * (length + skin), s)) {
                pos += delta;
                break;
            }
            // The fraction refers to length + skin, so the skin is taken off afterwards. With
            // length 0.5, skin 0.08 and fraction 0.5, travel is 0.29 - 0.08 = 0.21; a wall nearer
            // than the skin clamps to 0 instead of moving the capsule backwards.
            const float travel = std::clamp(s.fraction * (length + skin) - skin, 0.0f, length);
            pos += dir * travel;
            record(s, dir, length);
            if (last) *last = s;
            // Above the step height even a gentle normal is an edge to stop at, not ground to climb.
            const bool climbable = walkable(s.normal) && s.point.y <= feet + stepOffset + 1e-3f;
            if (horizontal) {
                flags = flags | (climbable ? CollisionFlags::Below : CollisionFlags::Sides);
            } else {
                flags = flags | (s.normal.y > 0.0f ? CollisionFlags::Below : CollisionFlags::Above);
                break;  // vertical passes stop where they land
            }
            Vector3 rest = delta - dir * travel;
            Vector3 n = s.normal;
            if (!climbable || !horizontal) {
                // A wall: slide along it without climbing.
                n.y = 0.0f;
                n = n.normalized();
                if (n.sqrMagnitude() == 0.0f) break;
                rest.y = 0.0f;
            }
            // Removes the part of the remaining motion that points into the surface: for a wall
            // with normal (-1, 0, 0), a rest of (0.3, 0, 0.4) becomes (0, 0, 0.4).
            delta = rest - n * Vector3::Dot(rest, n);
            // On climbable ground the motion may rise with the slope but not dip; going down is
            // left to the later downward sweep.
            if (horizontal) delta.y = climbable ? std::max(delta.y, 0.0f) : 0.0f;
        }
        return pos;
    };

    // Out of anything that has moved into us since the last move.
    Vector3 origin = start;
    {
        btCollisionObject probe;
        probe.setCollisionShape(&capsule);
        CapsuleSweep filter(state, self, layer, Vector3::up());
        // Each pass resolves the deepest overlap and tests again, because the push may lead into
        // another collider. The extra 1e-3 keeps the capsule from ending exactly at touching
        // distance.
        for (int i = 0; i < 4; ++i) {
            probe.setWorldTransform(detail::ToBt(origin + offset, rotation));
            Penetration pen(filter, probe);
            state.world.contactTest(&probe, pen);
            if (pen.deepest <= 0.0f) break;
            origin += pen.push + pen.push.normalized() * 1e-3f;
        }
    }

    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    feet = origin.y + offset.y - h * 0.5f;
    const float up = std::max(motion.y, 0.0f);
    const float down = std::max(-motion.y, 0.0f);
    // One full trial from origin. It changes neither the transform nor the controller's fields, so
    // it can be repeated; flags and landed are reset here, and ground is meaningful only when
    // landed is true.
    auto attempt = [&](float step, CollisionFlags& flags, SweepHit& ground, bool& landed) {
        flags = CollisionFlags::None;
        landed = false;
        Vector3 pos = origin;
        // Up: the step height first, then any upward motion.
        const float rise = step + up;
        float risen = 0.0f;
        if (rise > 0.0f) {
            SweepHit s;
            if (sweep(pos, Vector3::up() * (rise + skin), s)) {
                risen = std::clamp(s.fraction * (rise + skin) - skin, 0.0f, rise);
                if (up > 0.0f) {
                    flags = flags | CollisionFlags::Above;
                    record(s, Vector3::up(), rise);
                }
            } else {
                risen = rise;
            }
            pos.y += risen;
        }
        pos = slide(pos, horizontal, true, flags, nullptr);
        // Down: give back the step, then any downward motion.
        const float stepBack = std::max(risen - up, 0.0f);
        const float fall = stepBack + down;
        if (fall > 0.0f) {
            SweepHit s;
            if (sweep(pos, Vector3::down() * (fall + skin), s)) {
                pos.y -= std::clamp(s.fraction * (fall + skin) - skin, 0.0f, fall);
                if (s.normal.y > 0.0f) {
                    flags = flags | CollisionFlags::Below;
                    ground = s;
                    landed = true;
                    record(s, Vector3::down(), fall);
                } else {
                    flags = flags | CollisionFlags::Sides;
                }
            } else {
                pos.y -= fall;
            }
        }
        return pos;
    };

    const size_t hitsBefore = hits.size();
    CollisionFlags flags = CollisionFlags::None;
    SweepHit ground;
    bool landed = false;
    // Upward motion steps only if the last Move ended grounded, so a controller already rising
    // through the air is not lifted onto ledges.
    const bool stepping =
        stepOffset > 0.0f && horizontal.sqrMagnitude() > 0.0f && (_grounded || motion.y <= 0.0f);
    Vector3 end = attempt(stepping ? stepOffset : 0.0f, flags, ground, landed);
    // Resting on a step's edge gives a slanted normal; what counts is the surface just past the edge.
    auto walkableGround = [&]() {
        if (!landed || ground.point.y > feet + stepOffset + 1e-3f) return false;
        if (walkable(ground.normal)) return true;
        // The ray runs from one step height above the contact to one below it, slightly ahead in
        // the direction of motion. The first listed hit other than this controller decides.
        const Vector3 ahead = horizontal.normalized() * 0.01f;
        QueryFilter probe{LayersTouching(*state.settings, layer), QueryTriggerInteraction::Ignore};
        for (const RaycastHit& hit : state.RayAll(ground.point + ahead + Vector3::up() * stepOffset,
                                                  Vector3::down(), stepOffset * 2.0f, probe, false)) {
            if (hit.collider.get() == this) continue;
            return walkable(hit.normal);
        }
        return false;
    };
    // A step that only got us onto something too steep, or up a wall, does not count.
    if (stepping && end.y > origin.y + motion.y + 1e-4f && !walkableGround()) {
        // Drops the hits of the discarded trial, so listeners do not hear of surfaces on a path
        // that was not taken.
        hits.resize(hitsBefore);
        end = attempt(0.0f, flags, ground, landed);
    }
    // Tiny moves are undone, push-out included, unless the capsule met ground: with the default
    // 0.001, a drift of 0.0005 in the air leaves it at start.
    if ((end - start).magnitude() < minMoveDistance && !HasFlag(flags, CollisionFlags::Below)) end = start;
    t.SetPosition(end);
    _flags = flags;
    _grounded = HasFlag(flags, CollisionFlags::Below);
    const float dt = Time::deltaTime();
    // Measured from start, so a push out of an overlap counts as velocity too; a zero frame time
    // gives zero instead of a division by it.
    _velocity = dt > 0.0f ? (end - start) / dt : Vector3::zero();
    state.Sync(false);

    for (const ControllerColliderHit& hit : hits) {
        // A listener may add or remove components, so the list is copied into handles before any
        // call. dynamic_cast of a null pointer yields null, which skips an empty handle.
        std::vector<Handle<Component>> receivers;
        for (const auto& c : gameObject()->components())
            receivers.emplace_back(c.get());
        for (const Handle<Component>& h : receivers)
            if (auto* listener = dynamic_cast<IControllerColliderHitListener*>(h.get()))
                listener->OnControllerColliderHit(hit);
    }
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::deltaTime();
    const float g = _world ? _world->settings().gravity.magnitude() : 9.81f;
    // On the ground the fall speed restarts at one frame's gravity, which keeps pressing the
    // capsule down so the next Move can find the ground again. In the air it adds up: with g 9.81
    // and dt 0.02, 0.196 grows to 0.392.
    _fallSpeed = _grounded ? g * dt : _fallSpeed + g * dt;
    Move(Vector3(speed.x * dt, -_fallSpeed * dt, speed.z * dt));
    return _grounded;
}

}  // namespace engine
