#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// One camera impulse (a shake), as emitted and as the log keeps it.
struct ImpulseEvent {
    double time = 0.0;      // game time it started
    Vector3 position;       // where it came from
    Vector3 velocity;       // direction and size of the kick
    float strength = 0.0f;  // length of the velocity
    float duration = 0.2f;  // seconds until it has died out
    // Listeners this far away feel nothing, fading linearly on the way; 0 or less: felt everywhere.
    float dissipationDistance = 100.0f;
    std::string source;  // name of the emitting object
};

}  // namespace engine
