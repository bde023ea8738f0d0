#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct WorldState;
}

// A ray-cast wheel on the body above it. Each fixed step it casts down from its centre over
// suspensionDistance + radius and pushes the body with spring, damper, drive, brake and tyre grip.
// The vehicle's wheel forces run in sub-steps: stepsBelow while the body is slower than
// substepSpeedThreshold, stepsAbove from there on.
class WheelCollider : public Component {
public:
    Vector3 center;
    float radius = 0.5f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0.0f;
    float mass = 20.0f;
    float wheelDampingRate = 0.25f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction = {0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;  // degrees about the body's up
    float substepSpeedThreshold = 5.0f;
    int substepsBelow = 2;
    int substepsAbove = 3;

    // Sets the sub-stepping of every wheel on the same body.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    bool isGrounded() const { return _grounded; }
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel mesh goes: the suspension's current length down, turned by steer and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    float rpm() const { return _rpm; }
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::WorldState;

    bool _grounded = false;
    WheelHit _hit;
    float _compression = 0.0f;  // metres into the travel
    float _spinDegrees = 0.0f;
    float _rpm = 0.0f;
    PhysicsWorld* _world = nullptr;
};

}  // namespace engine
