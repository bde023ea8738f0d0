#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class PhysicMaterial;
class PhysicsWorld;
class Rigidbody;

// Base of the 3D colliders. A collider takes part in the world while it is enabled on an active
// object; it moves with its transform, or with the first enabled body on itself or its parents.
class Collider : public Component {
public:
    bool isTrigger = false;
    PhysicMaterial* material = nullptr;  // shared; null = default surface

    // The first enabled body on this object or its parents, or null.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned box around the collider.
    Bounds bounds() const;
    // The nearest point of the collider to `position`; the point itself when it lies inside.
    Vector3 ClosestPoint(const Vector3& position) const;
    // A ray against this collider alone; a ray starting inside does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The collider's shape in its transform's local space.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    PhysicsWorld* _world = nullptr;
};

}  // namespace engine
