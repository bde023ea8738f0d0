/*
 * Plain record of a wheel's ground contact, which WheelCollider::GetGroundHit copies out whole
 * while the wheel is grounded.
 */
#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

struct WheelHit {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;  // suspension force
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

}  // namespace engine
