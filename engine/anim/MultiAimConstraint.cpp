/*
 * Registers the aim constraint and its weighted sources by field name, and hands out the first
 * source as the aim target.
 */
#include "engine/anim/MultiAimConstraint.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<WeightedTransform> sourceRegistration("WeightedTransform", [](auto& t) {
    t.Field("transform", &WeightedTransform::transform).Field("weight", &WeightedTransform::weight);
});

const TypeRegistration<MultiAimConstraint> registration("MultiAimConstraint", [](auto& t) {
    t.template Base<RigConstraint>();
    t.Field("constrainedObject", &MultiAimConstraint::constrainedObject)
        .Field("sourceObjects", &MultiAimConstraint::sourceObjects)
        .Field("aimAxis", &MultiAimConstraint::aimAxis)
        .Field("upAxis", &MultiAimConstraint::upAxis)
        .Field("maintainOffset", &MultiAimConstraint::maintainOffset)
        .Field("limits", &MultiAimConstraint::limits);
});
}  // namespace

Transform* MultiAimConstraint::aimTarget() const {
    // Looks at the first entry alone, whatever its weight: an empty list gives null, and a first
    // entry without a transform is not passed over for a later one.
    return sourceObjects.empty() ? nullptr : sourceObjects.front().transform.get();
}

}  // namespace engine
