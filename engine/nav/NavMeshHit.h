#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The answer of a navigation-mesh query.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int mask = 0;  // area bit of the polygon found
    bool hit = false;
};

}  // namespace engine
