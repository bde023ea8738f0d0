#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController;

// One surface the controller ran into during a Move.
struct ControllerColliderHit {
    Handle<CharacterController> controller;
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

// Components on the controller's object that want to hear what each Move ran into (to push bodies).
class IControllerColliderHitListener {
public:
    virtual ~IControllerColliderHitListener() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

// An upright capsule moved by code. Move collides and slides on non-trigger colliders, climbs steps
// up to stepOffset and no slope steeper than slopeLimit. For triggers it counts as a kinematic body,
// and so do the trigger colliders on its object tree that have no body of their own. Disabled, it has
// no collider and its transform is set freely.
class CharacterController : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (per second, horizontal) with gravity; true when grounded afterwards.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return _grounded; }
    CollisionFlags collisionFlags() const { return _flags; }
    // Last displacement over the frame time it happened in.
    Vector3 velocity() const { return _velocity; }

    ColliderShape Shape() const override;
    void OnDisable() override;

private:
    bool _grounded = false;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity;
    float _fallSpeed = 0.0f;  // SimpleMove's own gravity
};

}  // namespace engine
