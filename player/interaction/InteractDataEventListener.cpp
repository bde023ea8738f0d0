/*
 * Registers the listener under its class name and reuses the description of its BaseEventListener
 * base.
 */
#include "player/interaction/InteractDataEventListener.h"

#include "player/interaction/InteractData.h"

namespace {
const engine::TypeRegistration<InteractDataEventListener> registration(
    "InteractDataEventListener", [](auto& t) { BaseEventListener<InteractData*>::Describe(t); });
}  // namespace
