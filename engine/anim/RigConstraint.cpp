/*
 * Registers the weight that rig constraints share, as a field and as a setter that turns values
 * below 0 into 0 and above 1 into 1.
 */
#include "engine/anim/RigConstraint.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<RigConstraint> registration("RigConstraint", [](auto& t) {
    t.template Base<Component>();
    t.Field("weight", &RigConstraint::weight).Method("SetWeight", &RigConstraint::SetWeight);
});
}  // namespace

void RigConstraint::SetWeight(float value) {
    weight = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
