#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// A box (size, centre, placed by its transform) that gives the mesh inside it another area; area 1 cuts
// the mesh out.
class NavMeshModifierVolume : public Component {
public:
    Vector3 size = Vector3::one();
    Vector3 center;
    int area = 0;

    // The eight world-space corners of the box.
    std::vector<Vector3> WorldCorners() const;
};

}  // namespace engine
