#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A box turned with its transform about z.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size = Vector2::one();

    Footprint footprint() const override;
};

}  // namespace engine
