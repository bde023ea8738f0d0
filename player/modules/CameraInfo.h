#pragma once

#include "engine/core/Handle.h"

namespace engine {
class VirtualCamera;
}

// The virtual camera of one camera mode; a full-body camera shows the whole avatar and puts the
// movement in third-person mode while it is live.
struct CameraInfo {
    engine::Handle<engine::VirtualCamera> vCam;
    bool isFullBody = false;
};
