#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshSourceShape { Box = 0, Quad = 1, Mesh = 2 };

// Geometry the navigation mesh is baked from, placed by its object's transform. A box (size, centre),
// a flat quad facing up (size.x by size.z at the centre), or a triangle mesh in local space whose
// triangles wind clockwise seen from the side that can be walked on. Area 1 blocks without being walkable.
class NavMeshSource : public Component {
public:
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center;
    Vector3 size = Vector3::one();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    int area = 0;

    // World-space triangles, three corners each, appended to `out`.
    void CollectTriangles(std::vector<Vector3>& out) const;
};

}  // namespace engine
