/*
 * Gives the 2D overlap tests a round shape through its footprint override.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Footprint footprint() const override;
};

}  // namespace engine
