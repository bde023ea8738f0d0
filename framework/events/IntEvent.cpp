/*
 * Registers IntEvent under its name with ScriptableObject as base, passing over BaseEvent<int>.
 */
#include "framework/events/IntEvent.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<IntEvent> registration("IntEvent", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
});
}  // namespace
