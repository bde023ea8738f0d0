#pragma once

#include <string>

namespace engine {

// What an animator layer is playing: the state's name hash, normalised time (whole loops counted),
// length in seconds at the state's speed, speed and loop flag.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(const std::string& name) const;
};

}  // namespace engine
