/*
 * Registers the float listener with the description its template base supplies.
 */
#include "framework/events/FloatEventListener.h"

namespace {
const engine::TypeRegistration<FloatEventListener> registration(
    "FloatEventListener", BaseEventListener<float>::Describe<FloatEventListener>);
}  // namespace
