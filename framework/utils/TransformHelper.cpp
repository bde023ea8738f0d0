/*
 * Gives the listed transforms one uniform scale, and registers the list and the method by name.
 */
#include "framework/utils/TransformHelper.h"

#include "engine/core/TypeRegistration.h"

void TransformHelper::SetLocalScale(float newScale) {
    for (const auto& target : _targetTransforms)
        if (target) target->SetLocalScale({newScale, newScale, newScale});
}

// Stays outside the unnamed namespace because the header befriends a global struct; a local one
// would be another type without access to the private list.
struct TransformHelperFields {
    static void Describe(engine::TypeRegistration<TransformHelper>& t) {
        t.Base<engine::MonoBehaviour>();
        t.Field("targetTransforms", &TransformHelper::_targetTransforms);
        t.Method("SetLocalScale", &TransformHelper::SetLocalScale);
    }
};

namespace {
const engine::TypeRegistration<TransformHelper> registration("TransformHelper",
                                                             TransformHelperFields::Describe);
}  // namespace
