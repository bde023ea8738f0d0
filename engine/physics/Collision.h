#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// One point of a contact, as seen by the receiver: the normal points from the other collider
// towards this one; a negative separation is penetration.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

// A contact as told to one side. relativeVelocity is the other body's velocity minus this one's,
// taken before the solver resolved the contact; impulse is what the solver applied to this side.
class Collision {
public:
    Handle<Collider> collider;  // the other collider
    Handle<Rigidbody> rigidbody;
    Handle<GameObject> gameObject;
    Handle<Transform> transform;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
