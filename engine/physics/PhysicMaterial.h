#pragma once

#include "engine/core/ScriptableObject.h"

namespace engine {

// How two touching surfaces pick their combined value; with different modes the higher one wins
// (Maximum over Multiply over Minimum over Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

// Surface data shared by colliders: friction and bounciness. Only the dynamic friction reaches the
// solver; static friction is kept for scripts that read it.
class PhysicMaterial : public ScriptableObject {
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace engine
