/*
 * Registers SpriteEvent under its name with ScriptableObject as base, passing over BaseEvent.
 */
#include "framework/events/SpriteEvent.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<SpriteEvent> registration("SpriteEvent", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
});
}  // namespace
