/*
 * Registers the sprite listener; the payload is a string, not an image.
 */
#include "framework/events/SpriteEventListener.h"

namespace {
const engine::TypeRegistration<SpriteEventListener> registration(
    "SpriteEventListener", BaseEventListener<std::string>::Describe<SpriteEventListener>);
}  // namespace
