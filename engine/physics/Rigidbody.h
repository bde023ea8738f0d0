#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
struct WorldState;
}
class PhysicsWorld;

// Force: newtons, over the step. Acceleration: ignores mass. Impulse: Δv = J / m. VelocityChange: Δv.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes a body may not move or turn along, in world space; combine with |.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// Kept for the game to read back; the headless world has no render frames to smooth.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

// A simulated body. It owns the colliders on its object and on children without a body of their
// own. Linear drag is applied here, not by the solver: per fixed step
// v <- clamp01(1 - drag*dt) * (v + (g + F/m)*dt + Δv), then p <- p + v*dt; angular drag likewise on ω.
// Field changes take effect at the next step or query.
class Rigidbody : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;

    // Reads and writes act at once.
    Vector3 velocity() const { return _velocity; }
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vector3& w);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);

    // Local to the body's transform; computed from the colliders until set.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    // The body that carries what sits at `from`: the nearest one on it or above it, null when there is
    // none or that one is switched off (a body further up does not take over).
    static Rigidbody* Carrying(const Transform* from);

    // Applied at the next fixed step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // force * (1 - d/radius) at the nearest point of the body's colliders to the centre (d = 0 inside;
    // radius 0: no fall-off), along the direction from the centre lowered by upwardsModifier.
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies get there during the next step, pushing what lies in the way.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::WorldState;

    Vector3 _velocity;
    Vector3 _angularVelocity;
    Vector3 _force, _acceleration, _impulse, _velocityChange;
    Vector3 _torque, _angularAcceleration, _angularImpulse, _angularVelocityChange;
    bool _hasPending = false;
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition;
    Quaternion _moveRotation;
    bool _customCenterOfMass = false;
    Vector3 _centerOfMass;
    bool _sleepRequested = false;
    bool _wakeRequested = false;
    PhysicsWorld* _world = nullptr;
};

}  // namespace engine
