#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or sweep. transform is the hit body's transform when the collider has a body,
// else the collider's own.
struct RaycastHit {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;
    Handle<Transform> transform;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

}  // namespace engine
