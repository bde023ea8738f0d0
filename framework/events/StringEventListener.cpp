/*
 * Registers the text listener with the description its std::string base supplies.
 */
#include "framework/events/StringEventListener.h"

namespace {
const engine::TypeRegistration<StringEventListener> registration(
    "StringEventListener", BaseEventListener<std::string>::Describe<StringEventListener>);
}  // namespace
