#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/LensSettings.h"

namespace engine {

// A camera's pose and lens at one moment: what a virtual camera proposes and a brain outputs.
struct CameraState {
    Vector3 position;
    Quaternion rotation;
    LensSettings lens;

    // Position and lens in a straight line, rotation along the shorter arc; t in 0..1.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine
