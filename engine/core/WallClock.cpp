/*
 * Answers the time of day from whichever source is selected, and switches the process time zone
 * through the TZ variable. Both halves share one function-local static state, built on first use.
 * Choosing a source also clears the accumulated offset, so Advance has to follow that choice to
 * have an effect. The zone half works apart from the source: it saves the original TZ at the first
 * override and puts it back on request.
 */
#include "engine/core/WallClock.h"

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <filesystem>

namespace engine {

namespace {

enum class Source { System, Fixed, Simulated };

struct ClockState {
    Source source = Source::System;
    DateTime base = DateTime::UnixEpoch();
    std::function<double()> secondsSinceStart;
    int64_t offsetTicks = 0;
    // TZ as the process had it before the first override.
    bool zoneOverridden = false;
    // Keeps an unset TZ apart from one set to an empty string, since originalZone is empty in both
    // cases.
    bool hadZone = false;
    std::string originalZone;
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Ticks are 100 ns long, so one second is 1,000,000,000 / 100 = 10,000,000 ticks.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

bool ZoneDataExists(const std::string& zone) {
    if (zone.empty()) return false;
    // A POSIX rule carries its own data ("EST5EDT", "<+07>-7", "CET-1CEST,M3.5.0,M10.5.0/3").
    if (zone.find_first_of("0123456789") != std::string::npos && zone.find('/') == std::string::npos)
        return true;
    // The leading colon that POSIX allows in TZ is dropped for the file lookup only; SetTimeZone
    // still exports the string as given.
    const std::string name = zone[0] == ':' ? zone.substr(1) : zone;
    if (name.empty()) return false;
    // Passing an error_code makes a missing or unreadable path yield false instead of throwing.
    std::error_code error;
    if (name[0] == '/') return std::filesystem::is_regular_file(name, error);
    const char* tzdir = getenv("TZDIR");
    const std::filesystem::path dir = tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
    return std::filesystem::is_regular_file(dir / name, error);
}

}  // namespace

DateTime WallClock::UtcNow() {
    const ClockState& state = State();
    DateTime now = state.base;
    switch (state.source) {
        case Source::System:
            now = SystemUtcNow();
            break;
        case Source::Fixed:
            break;
        case Source::Simulated: {
            const double seconds = state.secondsSinceStart ? state.secondsSinceStart() : 0.0;
            // A NaN or infinite reading counts as 0 seconds, which gives the start instant.
            now = state.base.AddSeconds(std::isfinite(seconds) ? seconds : 0.0);
            break;
        }
    }
    return now.AddTicks(state.offsetTicks);
}

void WallClock::UseSystem() {
    ClockState& state = State();
    state.source = Source::System;
    state.secondsSinceStart = nullptr;
    state.offsetTicks = 0;
}

void WallClock::SetFixed(DateTime utc) {
    ClockState& state = State();
    state.source = Source::Fixed;
    // Converted once here, so a later zone switch does not move the frozen instant.
    state.base = utc.ToUniversalTime();
    state.secondsSinceStart = nullptr;
    state.offsetTicks = 0;
}

void WallClock::SetSimulated(DateTime utcStart, std::function<double()> secondsSinceStart) {
    ClockState& state = State();
    state.source = Source::Simulated;
    state.base = utcStart.ToUniversalTime();
    state.secondsSinceStart = std::move(secondsSinceStart);
    state.offsetTicks = 0;
}

void WallClock::Advance(TimeSpan span) {
    // Calls add up: +2 h followed by -30 min leaves +1.5 h.
    State().offsetTicks += span.Ticks();
}

bool WallClock::SetTimeZone(const std::string& zone) {
    if (!ZoneDataExists(zone)) return false;
    ClockState& state = State();
    // Only the first override saves TZ; a second one would otherwise record the first override as
    // the original. The copy must be taken before setenv replaces the value.
    if (!state.zoneOverridden) {
        const char* current = getenv("TZ");
        state.zoneOverridden = true;
        state.hadZone = current != nullptr;
        state.originalZone = current ? current : "";
    }
    setenv("TZ", zone.c_str(), 1);
    tzset();
    return true;
}

void WallClock::UseSystemTimeZone() {
    ClockState& state = State();
    if (!state.zoneOverridden) return;
    if (state.hadZone) {
        setenv("TZ", state.originalZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // Lets the next SetTimeZone save the environment afresh.
    state.zoneOverridden = false;
    tzset();
}

}  // namespace engine
