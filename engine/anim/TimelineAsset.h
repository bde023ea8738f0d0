#pragma once

#include <string>
#include <vector>

#include "engine/core/MethodArg.h"

namespace engine {

// What the director does at the end: hold the last frame, start over, or stop and rewind.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };

// A signal at a time (seconds): calls `method` on every component of the receiver, which is the
// director's own object or the object bound under `receiver` on the director.
struct SignalMarker {
    double time = 0.0;
    std::string method;
    MethodArg argument;
    std::string receiver;
};

// A timeline (assets/anim/timelines/<name>.json). Headless, only its length and signals matter.
struct TimelineAsset {
    std::string name;
    double duration = 0.0;
    DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
    std::vector<SignalMarker> signals;  // sorted by time
};

}  // namespace engine
