/*
 * Registers the bool channel under its name, with ScriptableObject as its base.
 */
#include "framework/events/BoolEvent.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<BoolEvent> registration("BoolEvent", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
});
}  // namespace
