#pragma once

#include <vector>

#include "engine/anim/RigConstraint.h"
#include "engine/core/Component.h"

namespace engine {

// A group of constraints (on this object and below it) blended in by one weight.
class Rig : public Component {
public:
    float weight = 1.0f;

    void SetWeight(float value);
    // The constraints under this rig now, inactive objects included.
    std::vector<RigConstraint*> FindConstraints() const;
};

}  // namespace engine
