/*
 * Registers the constraint's members by name during static initialisation, with RigConstraint
 * given as the base type. Nothing is solved here; a new member has to join this list to be
 * registered under a name.
 */
#include "engine/anim/TwoBoneIKConstraint.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<TwoBoneIKConstraint> registration("TwoBoneIKConstraint", [](auto& t) {
    t.template Base<RigConstraint>();
    t.Field("root", &TwoBoneIKConstraint::root)
        .Field("mid", &TwoBoneIKConstraint::mid)
        .Field("tip", &TwoBoneIKConstraint::tip)
        .Field("target", &TwoBoneIKConstraint::target)
        .Field("hint", &TwoBoneIKConstraint::hint)
        .Field("targetPositionWeight", &TwoBoneIKConstraint::targetPositionWeight)
        .Field("targetRotationWeight", &TwoBoneIKConstraint::targetRotationWeight)
        .Field("hintWeight", &TwoBoneIKConstraint::hintWeight);
});
}  // namespace

}  // namespace engine
