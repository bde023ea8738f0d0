/*
 * Connects a wheel to the physics world, evaluates its tyre grip curve and reports its ground
 * contact and pose. Enabling registers the wheel with the PhysicsWorld service and disabling
 * removes it again. The queries read the grounded flag, hit, compression and spin as they were
 * last stored; none of them casts a ray or moves the wheel. The body is looked up afresh through
 * the transform at each call, so nothing here caches it.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Objects at namespace scope are constructed in order within a file, so both nested types come
// before the wheel that has fields of them.
const TypeRegistration<JointSpring> springRegistration("JointSpring", [](auto& t) {
    t.Field("spring", &JointSpring::spring)
        .Field("damper", &JointSpring::damper)
        .Field("targetPosition", &JointSpring::targetPosition);
});

const TypeRegistration<WheelFrictionCurve> curveRegistration("WheelFrictionCurve", [](auto& t) {
    t.Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .Field("extremumValue", &WheelFrictionCurve::extremumValue)
        .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .Field("stiffness", &WheelFrictionCurve::stiffness);
});

const TypeRegistration<WheelCollider> registration("WheelCollider", [](auto& t) {
    t.Field("center", &WheelCollider::center)
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("mass", &WheelCollider::mass)
        .Field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle)
        .Field("substepSpeedThreshold", &WheelCollider::substepSpeedThreshold)
        .Field("substepsBelow", &WheelCollider::substepsBelow)
        .Field("substepsAbove", &WheelCollider::substepsAbove);
});
}  // namespace

// The sign of the slip is dropped, so braking and driving share one curve. With the default fields
// a slip of -0.6 lies halfway from 0.4 to 0.8, so t is 0.5 and the result is 0.75.
float WheelFrictionCurve::Evaluate(float slip) const {
    // Grip is available up to the extremum; past it the tyre slides towards the asymptote.
    const float s = std::fabs(slip);
    float value = extremumValue;
    if (s > extremumSlip) {
        const float span = asymptoteSlip - extremumSlip;
        // When the asymptote is not beyond the extremum there is no slope to divide by, and the
        // grip drops straight to asymptoteValue.
        const float t = span > 0.0f ? Mathf::Clamp01((s - extremumSlip) / span) : 1.0f;
        value = Mathf::Lerp(extremumValue, asymptoteValue, t);
    }
    return std::max(value * stiffness, 0.0f);
}

void WheelCollider::OnEnable() {
    _world = &Engine::Current().Service<PhysicsWorld>();
    _world->Register(*this);
}

// Clearing the flag makes GetGroundHit refuse the old hit. Compression and spin stay, so
// GetWorldPose keeps giving the last pose.
void WheelCollider::OnDisable() {
    if (_world) _world->Unregister(*this);
    _world = nullptr;
    _grounded = false;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    return Rigidbody::Carrying(transform());
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    Rigidbody* body = attachedRigidbody();
    std::vector<WheelCollider*> wheels;
    if (body)
        wheels = body->gameObject()->GetComponentsInChildren<WheelCollider>(true);
    else
        wheels.push_back(this);
    for (WheelCollider* w : wheels) {
        // A wheel below a nested body is found by the search too, but it belongs to that other
        // body and keeps its own settings.
        if (w != this && w->attachedRigidbody() != body) continue;
        w->substepSpeedThreshold = speedThreshold;
        w->substepsBelow = std::max(stepsBelowThreshold, 1);
        w->substepsAbove = std::max(stepsAboveThreshold, 1);
    }
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _hit;
    return true;
}

// With suspensionDistance 0.3 and compression 0.1 the wheel sits 0.2 below its centre. The
// rotations act from right to left: spin about the axle, then steer, then the transform's own
// rotation; swapping the first two would make the axle wobble as the wheel turns.
void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = *transform();
    const Vector3 up = t.up();
    position = t.TransformPoint(center) - up * (suspensionDistance - _compression);
    rotation = t.rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
               Quaternion::AngleAxis(_spinDegrees, Vector3::right());
}

}  // namespace engine
