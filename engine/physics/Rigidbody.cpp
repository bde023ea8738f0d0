/*
 * Collects what code asks of a body and holds it for the physics world, which the body joins on
 * enable and leaves on disable. Forces and torques add up in one sum per mode, while moves, sleep
 * and wake are kept as requests with flags. Position and rotation are not stored here: they are
 * read from and written to the transform. Vector inputs pass through Reject, so a non-finite value
 * is logged and dropped before it can spoil a sum.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const EnumRegistration<ForceMode> forceModeNames(
    {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}});
// The values are bit flags, and the combined names are sums: FreezePosition is 2 + 4 + 8 = 14,
// FreezeRotation is 16 + 32 + 64 = 112, and FreezeAll is 14 + 112 = 126.
const EnumRegistration<RigidbodyConstraints> constraintNames({{"None", 0},
                                                              {"FreezePositionX", 2},
                                                              {"FreezePositionY", 4},
                                                              {"FreezePositionZ", 8},
                                                              {"FreezeRotationX", 16},
                                                              {"FreezeRotationY", 32},
                                                              {"FreezeRotationZ", 64},
                                                              {"FreezePosition", 14},
                                                              {"FreezeRotation", 112},
                                                              {"FreezeAll", 126}});
const EnumRegistration<RigidbodyInterpolation> interpolationNames({{"None", 0},
                                                                   {"Interpolate", 1},
                                                                   {"Extrapolate", 2}});
const EnumRegistration<CollisionDetectionMode> detectionNames(
    {{"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}});

const TypeRegistration<Rigidbody> registration("Rigidbody", [](auto& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("interpolation", &Rigidbody::interpolation)
        .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
});

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// True means the caller must return without using the vector; one bad component rejects all of it.
bool Reject(const Vector3& v, const char* what, const Rigidbody& rb) {
    if (Finite(v)) return false;
    Debug::LogWarning(std::string("Rigidbody on \"") + rb.gameObject()->name() + "\": " + what +
                      " is not a finite vector; ignored");
    return true;
}
}  // namespace

void Rigidbody::OnEnable() {
    _world = &Engine::Current().Service<PhysicsWorld>();
    _world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Unregister(*this);
    // Null marks a body outside the simulation; centerOfMass and IsSleeping test for it.
    _world = nullptr;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (Reject(v, "velocity", *this)) return;
    _velocity = v;
    // Only a non-zero velocity asks for a wake, so zeroing a resting body does not rouse it.
    if (v.sqrMagnitude() > 0.0f) _wakeRequested = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (Reject(w, "angular velocity", *this)) return;
    _angularVelocity = w;
    if (w.sqrMagnitude() > 0.0f) _wakeRequested = true;
}

// Linear velocity plus spin about the centre of mass. With spin (0, 2, 0), a point at offset (1,
// 0, 0) gains (0, 0, -2); at the centre itself the spin adds nothing.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return _velocity + Vector3::Cross(_angularVelocity, worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

// Moves the transform at once, unlike MovePosition, which only records a request.
void Rigidbody::SetPosition(const Vector3& p) {
    if (Reject(p, "position", *this)) return;
    transform()->SetPosition(p);
}

void Rigidbody::SetRotation(const Quaternion& q) {
    transform()->SetRotation(q);
}

Vector3 Rigidbody::centerOfMass() const {
    // Without a custom centre the value depends on the world being up to date, so this getter may
    // trigger a sync. A custom centre is returned as it was set.
    if (_world && !_customCenterOfMass) _world->SyncTransforms();
    return _centerOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    if (Reject(local, "centre of mass", *this)) return;
    _customCenterOfMass = true;
    _centerOfMass = local;
}

void Rigidbody::ResetCenterOfMass() {
    // Only the flag drops here; the stored centre stays until it is next written.
    _customCenterOfMass = false;
}

// Finds the nearest body at or above the transform. If that body is disabled or inactive the
// answer is null; the search does not go on to one higher up.
Rigidbody* Rigidbody::Carrying(const Transform* from) {
    for (const Transform* t = from; t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>())
            return rb->isActiveAndEnabled() ? rb : nullptr;
    return nullptr;
}

// The local centre is rotated and moved but not scaled, so it must be given in unscaled units.
Vector3 Rigidbody::worldCenterOfMass() const {
    return transform()->position() + transform()->rotation() * centerOfMass();
}

// Repeated calls add up within their mode: two forces of (0, 5, 0) leave (0, 10, 0) pending. The
// modes keep separate sums because they differ in how mass and step time enter.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Reject(force, "force", *this)) return;
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            _acceleration += force;
            break;
        case ForceMode::Impulse:
            _impulse += force;
            break;
        case ForceMode::VelocityChange:
            _velocityChange += force;
            break;
    }
    _hasPending = true;
}

// Turns the vector from body axes to world axes; the transform's scale plays no part.
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform()->rotation() * force, mode);
}

// Mirrors AddForce with its own four sums and shares the same pending flag.
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Reject(torque, "torque", *this)) return;
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            _angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularVelocityChange += torque;
            break;
    }
    _hasPending = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    // Both are checked before anything is added, so a bad point cannot leave the force in place
    // without its torque.
    if (Reject(force, "force", *this) || Reject(worldPoint, "force position", *this)) return;
    AddForce(force, mode);
    // Lever arm cross force: (0, 0, 10) applied at offset (2, 0, 0) gives a torque of (0, -20, 0).
    // A push through the centre of mass gives none.
    AddTorque(Vector3::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
        Reject(center, "explosion centre", *this))
        return;
    // The nearest point of the body's solid colliders stands for the body.
    Vector3 nearest = worldCenterOfMass();
    // Starts at infinity so the first accepted collider wins; with none, the centre of mass stays
    // as the nearest point.
    float best = std::numeric_limits<float>::infinity();
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>()) {
        // A child collider may belong to another body lower in the hierarchy, so ownership is
        // checked too.
        if (c->isTrigger || !c->isActiveAndEnabled() || c->attachedRigidbody() != this) continue;
        const Vector3 p = c->ClosestPoint(center);
        const float d = (p - center).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    const float distance = (nearest - center).magnitude();
    // A radius of 0 or less means no range limit and no falloff.
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff: force 100 with radius 10 at distance 4 gives 60, and 0 at the edge.
    const float magnitude = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Lowering the origin tilts the push upwards; distance and falloff still use the true centre.
    const Vector3 origin = center - Vector3::up() * upwardsModifier;
    Vector3 direction = (nearest - origin).normalized();
    // When the nearest point coincides with the origin there is no direction, so the centre of
    // mass is tried next, then straight up.
    if (direction.sqrMagnitude() == 0.0f) direction = (worldCenterOfMass() - origin).normalized();
    if (direction.sqrMagnitude() == 0.0f) direction = Vector3::up();
    AddForceAtPosition(direction * magnitude, nearest, mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (Reject(p, "move position", *this)) return;
    // A later call before the request is used replaces the earlier one.
    _movePosition = p;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    // Normalised so the stored request is a pure rotation.
    _moveRotation = q.normalized();
    _hasMoveRotation = true;
}

// Sleep and WakeUp cancel each other's request, so the last call wins. Sleep also clears both
// velocities at once.
void Rigidbody::Sleep() {
    _sleepRequested = true;
    _wakeRequested = false;
    _velocity = _angularVelocity = Vector3::zero();
}

void Rigidbody::WakeUp() {
    _wakeRequested = true;
    _sleepRequested = false;
}

bool Rigidbody::IsSleeping() const {
    // A pending request already counts as asleep, before the world has acted on it. Without a
    // world and a request the answer is false.
    if (_sleepRequested) return true;
    return _world && _world->IsSleeping(*this);
}

}  // namespace engine
