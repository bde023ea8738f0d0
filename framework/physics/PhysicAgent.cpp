/*
 * Wraps a rigid body and a collider so that callers can switch an object between held and loose,
 * push it and read its motion. Each call tolerates a missing part: setters do nothing, and queries
 * answer zero or false. Throw and Drop both go through TogglePhysic, while FixedUpdate separately
 * picks the collision mode from the body's state at each physics step.
 */
#include "framework/physics/PhysicAgent.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Collider.h"

namespace {
const engine::TypeRegistration<PhysicAgent> registration("PhysicAgent", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("col", &PhysicAgent::col)
        .Field("rgBody", &PhysicAgent::rgBody)
        .Field("context", &PhysicAgent::context)
        .Field("overrideThrowForce", &PhysicAgent::overrideThrowForce)
        .Field("throwForce", &PhysicAgent::throwForce)
        .Field("upwardForce", &PhysicAgent::upwardForce)
        .Method("EnableKinematic", &PhysicAgent::EnableKinematic)
        .Method("DisableKinematic", &PhysicAgent::DisableKinematic)
        .Method("Drop", &PhysicAgent::Drop)
        .Method("ResetSpeed", &PhysicAgent::ResetSpeed)
        .Method("SetKinematic", &PhysicAgent::SetKinematic)
        .Method("SetGravity", &PhysicAgent::SetGravity)
        .Method("TogglePhysic", &PhysicAgent::TogglePhysic)
        .Method("SetColliderEnable", &PhysicAgent::SetColliderEnable);
});
}  // namespace

// What the editor would have filled in when the component was added.
void PhysicAgent::Awake() {
    // References that are already assigned win; only empty ones are looked up on this object.
    if (!col) col = GetComponent<engine::Collider>();
    if (!rgBody) rgBody = GetComponent<engine::Rigidbody>();
    if (!context) context = transform();
}

engine::Vector3 PhysicAgent::Velocity() const {
    return rgBody ? rgBody->velocity() : engine::Vector3::zero();
}

bool PhysicAgent::IsKinematic() const {
    return rgBody && rgBody->isKinematic;
}

void PhysicAgent::SetColliderEnable(bool isEnable) {
    if (col) col->SetEnabled(isEnable);
}

void PhysicAgent::SetTrigger(bool isTrigger) {
    if (col) col->isTrigger = isTrigger;
}

void PhysicAgent::SetKinematic(bool isKinematic) {
    if (rgBody) rgBody->isKinematic = isKinematic;
}

void PhysicAgent::SetGravity(bool useGravity) {
    if (rgBody) rgBody->useGravity = useGravity;
}

void PhysicAgent::TogglePhysic(bool isEnable) {
    SetColliderEnable(isEnable);
    // The two flags run opposite ways: enabling physics turns the collider on and kinematic off,
    // so the body moves by simulation again.
    SetKinematic(!isEnable);
}

void PhysicAgent::AddForce(const engine::Vector3& force, engine::ForceMode forceMode) {
    if (rgBody) rgBody->AddForce(force, forceMode);
}

void PhysicAgent::AddTorque(const engine::Vector3& torque, engine::ForceMode forceMode) {
    if (rgBody) rgBody->AddTorque(torque, forceMode);
}

void PhysicAgent::Throw(const engine::Transform* throwTrans, float forceIntensity,
                        float extraYForceMultiply) {
    // The body must be dynamic before the push below, because a kinematic body does not respond to
    // forces. This also happens when throwTrans is null, which makes the call equal to Drop.
    TogglePhysic(true);
    // The object's own values replace both arguments together, never just one.
    if (overrideThrowForce) {
        forceIntensity = throwForce;
        extraYForceMultiply = upwardForce;
    }
    if (!throwTrans) return;
    // VelocityChange ignores mass, so the numbers are speeds. With an unrotated thrower and
    // strengths 15 and 2, the body gains (0, 2, 15).
    AddForce(throwTrans->forward() * forceIntensity + throwTrans->up() * extraYForceMultiply,
             engine::ForceMode::VelocityChange);
}

void PhysicAgent::Drop() {
    TogglePhysic(true);
}

void PhysicAgent::ResetSpeed() {
    if (!rgBody) return;
    // Both parts are cleared, as a body stopped only in its linear motion would keep spinning.
    rgBody->SetVelocity(engine::Vector3::zero());
    rgBody->SetAngularVelocity(engine::Vector3::zero());
}

void PhysicAgent::MoveRotation(const engine::Quaternion& targetRot, float alignSpeed) {
    if (!rgBody) return;
    // The share of the remaining turn covered by this call: a step of 0.02 and a speed of 10 give
    // 0.2, one fifth. Repeated calls therefore slow down as they near the target.
    const float t = engine::Time::fixedDeltaTime() * alignSpeed;
    rgBody->MoveRotation(engine::Quaternion::Slerp(rgBody->transform()->rotation(), targetRot, t));
    rgBody->angularDrag = 10.0f;
}

void PhysicAgent::ChangeCollisionMode(engine::CollisionDetectionMode mode) {
    // FixedUpdate calls this at each step, so the comparison limits writes to real changes of
    // mode.
    if (rgBody && rgBody->collisionDetectionMode != mode) rgBody->collisionDetectionMode = mode;
}

// Fast loose bodies must not tunnel through thin props; a sleeping one needs no sweep.
void PhysicAgent::FixedUpdate() {
    // A kinematic body keeps whatever mode it had last.
    if (!rgBody || rgBody->isKinematic) return;
    ChangeCollisionMode(rgBody->IsSleeping() ? engine::CollisionDetectionMode::Discrete
                                             : engine::CollisionDetectionMode::Continuous);
}
