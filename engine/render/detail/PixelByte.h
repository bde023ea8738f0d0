#pragma once

#include <algorithm>
#include <cstdint>

namespace engine::detail {

// A colour channel as the textures store it: clamped to 0..1, rounded half up.
inline uint8_t PixelByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace engine::detail
