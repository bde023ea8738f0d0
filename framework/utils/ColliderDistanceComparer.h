#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

// Orders colliders nearest first by their transform's distance from `origin`; missing ones go last.
// The scans that sort every frame own one and reuse it.
class ColliderDistanceComparer {
public:
    engine::Vector3 origin;

    // Negative when a comes first, positive when b does, 0 when tied.
    int Compare(const engine::Collider* a, const engine::Collider* b) const;
};
