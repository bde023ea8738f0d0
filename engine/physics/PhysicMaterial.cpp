/*
 * Registers the surface fields and their combine modes by name, and blends one property of two
 * touching surfaces by ranking both modes and applying the winner to both numbers.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
// The ranking is spelled out because the enum's numbers differ from it: Multiply is 1 and Minimum
// is 2, yet Multiply outranks Minimum.
int Priority(PhysicMaterialCombine mode) {
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return 0;
        case PhysicMaterialCombine::Minimum:
            return 1;
        case PhysicMaterialCombine::Multiply:
            return 2;
        case PhysicMaterialCombine::Maximum:
            return 3;
    }
    return 0;
}

// These numbers must match the enum's declared values.
const EnumRegistration<PhysicMaterialCombine> combineNames(
    {{"Average", 0}, {"Multiply", 1}, {"Minimum", 2}, {"Maximum", 3}});

const TypeRegistration<PhysicMaterial> registration("PhysicMaterial", [](auto& t) {
    t.template Base<ScriptableObject>();
    t.Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .Field("staticFriction", &PhysicMaterial::staticFriction)
        .Field("bounciness", &PhysicMaterial::bounciness)
        .Field("frictionCombine", &PhysicMaterial::frictionCombine)
        .Field("bounceCombine", &PhysicMaterial::bounceCombine);
});
}  // namespace

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // With 0.2 as Average and 0.8 as Maximum, Maximum wins and gives 0.8, whichever side holds it.
    const PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
