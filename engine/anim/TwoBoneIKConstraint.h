#pragma once

#include "engine/anim/RigConstraint.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

// Two-bone inverse kinematics (arm or leg reaching for a target), state only.
class TwoBoneIKConstraint : public RigConstraint {
public:
    Handle<Transform> root;
    Handle<Transform> mid;
    Handle<Transform> tip;
    Handle<Transform> target;
    Handle<Transform> hint;
    float targetPositionWeight = 1.0f;
    float targetRotationWeight = 1.0f;
    float hintWeight = 1.0f;
};

}  // namespace engine
