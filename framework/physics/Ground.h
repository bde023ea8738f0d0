#pragma once

#include "framework/core/QzMonoBehaviour.h"
#include "framework/physics/GroundType.h"

// Marks a walkable collider with its ground type; the player's footsteps read it from the collider
// underfoot.
class Ground : public QzMonoBehaviour {
public:
    GroundType type = GroundType::None;

    GroundType Type() const { return type; }
};
