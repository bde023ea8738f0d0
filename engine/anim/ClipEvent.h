#pragma once

#include <string>

#include "engine/core/MethodArg.h"

namespace engine {

// A call placed on a clip (or a transition) at a normalised time: the method is called by name on
// every component of the animated object that has it.
struct ClipEvent {
    float normalizedTime = 0.0f;
    std::string method;
    MethodArg argument;
};

}  // namespace engine
