#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height runs end to end, caps included.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z

    ColliderShape Shape() const override;
};

}  // namespace engine
