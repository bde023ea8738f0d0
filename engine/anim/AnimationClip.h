#pragma once

#include <string>
#include <vector>

#include "engine/anim/ClipEvent.h"

namespace engine {

// A clip as the editor left it: its name, length in seconds at speed 1, loop flag and events
// (sorted by normalised time). Nothing is posed headless; the timing is what the game sees.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<ClipEvent> events;
};

}  // namespace engine
