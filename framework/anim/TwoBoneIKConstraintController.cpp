/*
 * Writes a stored weight to one IK constraint on each Update, and registers both the controller
 * and its abstract base type. Enable and Disable only change the stored number, to 1 or 0, so the
 * constraint itself follows at the next Update.
 */
#include "framework/anim/TwoBoneIKConstraintController.h"

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<IKConstraintControllerBase> baseRegistration(
    "IKConstraintControllerBase", [](auto& t) {
        t.template Base<engine::MonoBehaviour>();
        t.Method("Enable", &IKConstraintControllerBase::Enable)
            .Method("Disable", &IKConstraintControllerBase::Disable);
    });
const engine::TypeRegistration<TwoBoneIKConstraintController> registration(
    "TwoBoneIKConstraintController", [](auto& t) {
        t.template Base<IKConstraintControllerBase>();
        t.Field("constraint", &TwoBoneIKConstraintController::constraint);
    });
}  // namespace

void TwoBoneIKConstraintController::Update() {
    if (constraint) constraint->weight = _weight;
}
