/*
 * Registers the whole-number listener with the description its template base supplies.
 */
#include "framework/events/IntEventListener.h"

namespace {
const engine::TypeRegistration<IntEventListener> registration(
    "IntEventListener", BaseEventListener<int>::Describe<IntEventListener>);
}  // namespace
