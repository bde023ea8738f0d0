/*
 * Registers a camera entry as a plain value type, with no base type named.
 */
#include "player/modules/CameraInfo.h"

#include "engine/core/TypeRegistration.h"
#include "engine/render/VirtualCamera.h"

namespace {
const engine::TypeRegistration<CameraInfo> registration("CameraInfo", [](auto& t) {
    t.Field("vCam", &CameraInfo::vCam).Field("isFullBody", &CameraInfo::isFullBody);
});
}  // namespace
