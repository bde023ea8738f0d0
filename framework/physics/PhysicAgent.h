#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/QzMonoBehaviour.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// The rigid body and main collider of a loose or carriable object. Carrying code switches it between
// held (kinematic, collider off) and loose (dynamic), throws it with a velocity change and reads its
// velocity; in the physics step a loose body keeps continuous detection while it is awake.
class PhysicAgent : public QzMonoBehaviour {
public:
    engine::Handle<engine::Collider> col;
    engine::Handle<engine::Rigidbody> rgBody;
    engine::Handle<engine::Transform> context;
    bool overrideThrowForce = false;
    float throwForce = 15.0f;
    float upwardForce = 2.0f;

    engine::Rigidbody* Rigidbody() const { return rgBody.get(); }
    engine::Collider* GetCollider() const { return col.get(); }
    engine::Vector3 Velocity() const;
    float VelocityMagnitude() const { return Velocity().magnitude(); }
    bool IsKinematic() const;

    void SetColliderEnable(bool isEnable);
    void SetTrigger(bool isTrigger);
    void SetKinematic(bool isKinematic);
    void EnableKinematic() { SetKinematic(true); }
    void DisableKinematic() { SetKinematic(false); }
    void SetGravity(bool useGravity);
    void TogglePhysic(bool isEnable);
    void AddForce(const engine::Vector3& force, engine::ForceMode forceMode);
    void AddTorque(const engine::Vector3& torque, engine::ForceMode forceMode);
    // A velocity change along the thrower's own forward and up axes, added to what the body has.
    void Throw(const engine::Transform* throwTrans, float forceIntensity, float extraYForceMultiply);
    void Drop();
    void ResetSpeed();
    void MoveRotation(const engine::Quaternion& targetRot, float alignSpeed);
    void ChangeCollisionMode(engine::CollisionDetectionMode mode);
    void SetCollider(engine::Collider* newCollider) { col = newCollider; }

    void Awake() override;
    void FixedUpdate() override;
};
