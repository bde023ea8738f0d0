#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// What a collider looks like in its transform's local space, before scale. The physics world builds
// its own shapes from this, so colliders need no knowledge of the simulation library.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size = Vector3::one();                   // box
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.0f;                             // capsule, end to end
    int direction = 1;                               // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;  // meshes
    const std::vector<int>* triangles = nullptr;     // static meshes, three indices each
};

}  // namespace engine
