/*
 * Registers the rig's weight and its setter by name, and searches for the constraints afresh on
 * each call instead of storing them.
 */
#include "engine/anim/Rig.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<Rig> registration("Rig", [](auto& t) {
    t.template Base<Component>();
    t.Field("weight", &Rig::weight).Method("SetWeight", &Rig::SetWeight);
});
}  // namespace

void Rig::SetWeight(float value) {
    // Clamps 1.5 to 1 and -0.2 to 0; direct writes to the field skip this.
    weight = std::clamp(value, 0.0f, 1.0f);
}

std::vector<RigConstraint*> Rig::FindConstraints() const {
    return GetComponentsInChildren<RigConstraint>(true);
}

}  // namespace engine
