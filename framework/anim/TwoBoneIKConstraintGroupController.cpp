/*
 * Copies one shared weight to each constraint in a list on every Update. Empty handles are
 * skipped, and a constraint added to the list later takes the current weight at the next Update.
 */
#include "framework/anim/TwoBoneIKConstraintGroupController.h"

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<TwoBoneIKConstraintGroupController> registration(
    "TwoBoneIKConstraintGroupController", [](auto& t) {
        t.template Base<IKConstraintControllerBase>();
        t.Field("constraints", &TwoBoneIKConstraintGroupController::constraints);
    });
}  // namespace

void TwoBoneIKConstraintGroupController::Update() {
    for (const engine::Handle<engine::TwoBoneIKConstraint>& constraint : constraints)
        if (constraint) constraint->weight = _weight;
}
