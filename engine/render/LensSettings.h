#pragma once

namespace engine {

// What a virtual camera gives the real camera besides its pose.
struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
};

}  // namespace engine
