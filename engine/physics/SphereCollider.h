/*
 * Describes a ball by centre and radius, handed on through Shape().
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderShape Shape() const override;
};

}  // namespace engine
