#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// One play as the audio log keeps it.
struct AudioPlayRecord {
    double time = 0.0;          // game time of the frame it started in
    double unscaledTime = 0.0;  // and the unscaled time, which playback runs on
    int64_t frame = 0;
    std::string source;  // name of the source's object
    std::string clip;
    float volume = 1.0f;  // the source's volume, times the one-shot's scale
    float pitch = 1.0f;
    Vector3 position;  // of the source, in the world
    bool oneShot = false;
    bool loop = false;
};

}  // namespace engine
