#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A collider from mesh data in the scene: a convex hull of the vertices, or the triangles as a
// static surface. A non-convex mesh on a moving body is taken as its convex hull, with a warning.
class MeshCollider : public Collider {
public:
    bool convex = false;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle

    ColliderShape Shape() const override;
};

}  // namespace engine
