#pragma once

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine {

// The process-wide wall clock that DateTime::UtcNow/Now/Today read, and the process time zone that
// local times use. Three sources:
//   system    - the machine's clock (the default);
//   fixed     - frozen at a set instant until moved (tests: midnight edges, a clock set back);
//   simulated - a start instant plus the seconds a callback reports since then, so the engine can
//               drive the date from its injectable realtime clock and background time jumps show
//               up in the date as well.
// On every source, Advance adds a signed offset (a device clock set forward or back).
// Main thread only, like the rest of the engine.
class WallClock {
public:
    static DateTime UtcNow();  // kind Utc

    static void UseSystem();
    // A Local or Unspecified instant is read as local time and converted to UTC first.
    static void SetFixed(DateTime utc);
    // secondsSinceStart is read on every UtcNow; the engine passes its realtime-since-startup.
    static void SetSimulated(DateTime utcStart, std::function<double()> secondsSinceStart);
    static void Advance(TimeSpan span);

    // Switches the process time zone (the TZ variable the C library reads) to an IANA name such as
    // "Europe/Berlin" or a POSIX rule such as "EST5EDT,M3.2.0,M11.1.0". Returns false, changing
    // nothing, when no zone data exists for the name (the C library would quietly fall back to UTC).
    static bool SetTimeZone(const std::string& zone);
    // Back to the zone the process started with.
    static void UseSystemTimeZone();
};

}  // namespace engine
