/*
 * Registers the bool listener, taking its fields from the shared Describe.
 */
#include "framework/events/BoolEventListener.h"

namespace {
const engine::TypeRegistration<BoolEventListener> registration(
    "BoolEventListener", BaseEventListener<bool>::Describe<BoolEventListener>);
}  // namespace
