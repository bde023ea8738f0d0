#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
class PhysicsSettings;
namespace detail {
struct WorldState;
}

// The engine's 3D physics service. Each fixed step: transforms set by code go into the bodies,
// forces, gravity and drag are applied, the simulation steps, body poses are written back to their
// transforms, then contacts and triggers are told (enter, stay, exit). Colliders and bodies join
// while enabled on active objects and leave without any exit when they stop.
class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    PhysicsSettings& settings();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);

    // Brings bodies and colliders up to their transforms; queries call it first.
    void SyncTransforms();

    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    bool IsSleeping(const Rigidbody& body) const;
    // Δω for an angular impulse on the body, through its world inverse inertia.
    Vector3 AngularVelocityChange(const Rigidbody& body, const Vector3& angularImpulse) const;

    // A ball joint between two bodies at a world point; 0 when it cannot be made.
    int AddJoint(Rigidbody& a, Rigidbody& b, const Vector3& worldAnchor);
    void RemoveJoint(int id);

    detail::WorldState& state() { return *_state; }

private:
    std::unique_ptr<detail::WorldState> _state;
};

}  // namespace engine
