#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of the rig constraints: a weight in 0..1. Headless nothing is solved; the weights and
// targets are what the game sets and reads.
class RigConstraint : public Component {
public:
    float weight = 1.0f;

    // Clamped into 0..1 (tweens and calls by name go through here).
    void SetWeight(float value);
};

}  // namespace engine
