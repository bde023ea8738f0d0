/*
 * Registers StringEvent under its name with ScriptableObject as base, passing over BaseEvent.
 */
#include "framework/events/StringEvent.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<StringEvent> registration("StringEvent", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
});
}  // namespace
