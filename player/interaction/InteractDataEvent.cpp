/*
 * Registers both event types with the engine under their class names, naming the update event as
 * the base of the viewing event.
 */
#include "player/interaction/InteractDataEvent.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<InteractDataEvent> updateEventRegistration("InteractDataEvent", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
});
const engine::TypeRegistration<InteractDataViewingItemEvent> viewingEventRegistration(
    "InteractDataViewingItemEvent", [](auto& t) { t.template Base<InteractDataEvent>(); });
}  // namespace
