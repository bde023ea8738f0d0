/*
 * Registers the Recorder component by name so that scene JSON can create and label it.
 */
#include "engine/core/TypeRegistration.h"
#include "support/RecorderComponent.h"

namespace {
const engine::TypeRegistration<testing_support::Recorder> registration("Recorder", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("label", &testing_support::Recorder::label);
});
}  // namespace
