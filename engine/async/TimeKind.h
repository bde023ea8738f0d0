#pragma once

#include "engine/core/Time.h"

namespace engine {

// Which clock a wait or delay counts on: game time under the time scale, frame time ignoring the
// scale, or wall-clock seconds that run on through pauses and background time.
enum class TimeKind { Scaled, Unscaled, Realtime };

// The current reading of that clock.
inline double ClockNow(const Clock& c, TimeKind kind) {
    switch (kind) {
        case TimeKind::Unscaled:
            return c.unscaledTime();
        case TimeKind::Realtime:
            return c.realtimeSinceStartup();
        case TimeKind::Scaled:
            break;
    }
    return c.time();
}

}  // namespace engine
