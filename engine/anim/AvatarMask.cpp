/*
 * Registers the AvatarMask type and its transforms list, so that data can fill it.
 */
#include "engine/anim/AvatarMask.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
const TypeRegistration<AvatarMask> registration("AvatarMask", [](auto& t) {
    t.Field("transforms", &AvatarMask::transforms);
});
}  // namespace

}  // namespace engine
