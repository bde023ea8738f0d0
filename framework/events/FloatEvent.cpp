/*
 * Registers FloatEvent under its name with ScriptableObject as base, passing over
 * BaseEvent<float>.
 */
#include "framework/events/FloatEvent.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<FloatEvent> registration("FloatEvent", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
});
}  // namespace
