#pragma once

#include <vector>

#include "engine/anim/RigConstraint.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct WeightedTransform {
    Handle<Transform> transform;
    float weight = 1.0f;
};

// Look-at: turns `constrainedObject` so its aim axis points at the weighted sources, state only.
class MultiAimConstraint : public RigConstraint {
public:
    Handle<Transform> constrainedObject;
    std::vector<WeightedTransform> sourceObjects;
    Vector3 aimAxis = Vector3::forward();
    Vector3 upAxis = Vector3::up();
    bool maintainOffset = false;
    Vector2 limits = {-180.0f, 180.0f};

    // The first source, the usual single aim target (null when there is none).
    Transform* aimTarget() const;
};

}  // namespace engine
