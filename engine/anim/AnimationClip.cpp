/*
 * Two namespace-level objects, constructed during static initialisation, register the fields of
 * ClipEvent and AnimationClip under those type names; a clip's name member is not among the fields
 * listed for it.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/MethodArgCodec.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<ClipEvent> eventRegistration("ClipEvent", [](auto& t) {
    t.Field("normalizedTime", &ClipEvent::normalizedTime)
        .Field("method", &ClipEvent::method)
        .Field("argument", &ClipEvent::argument);
});

const TypeRegistration<AnimationClip> clipRegistration("AnimationClip", [](auto& t) {
    t.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events);
});
}  // namespace

}  // namespace engine
