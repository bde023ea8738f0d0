/*
 * Adds up the time of finished spans and of the one still running, in whole ticks from a source in
 * seconds. Start records a start reading, ElapsedTicks measures from it, and Stop folds the span
 * into the total.
 */
#include "engine/core/Stopwatch.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {

double SteadySeconds() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceStart).count();
}

}  // namespace

Stopwatch::Stopwatch() : _now(SteadySeconds) {}

Stopwatch::Stopwatch(TimeSource now) : _now(now ? std::move(now) : TimeSource(SteadySeconds)) {}

Stopwatch Stopwatch::StartNew(TimeSource now) {
    Stopwatch stopwatch(std::move(now));
    stopwatch.Start();
    return stopwatch;
}

int64_t Stopwatch::NowTicks() const {
    const double seconds = _now();
    // A NaN or infinite reading counts as the latest one, so the elapsed time holds still.
    if (!std::isfinite(seconds)) return _latestTicks;
    // Rounded to the nearest tick so that 0.3 s reads 3,000,000 ticks, not one less.
    return std::llround(seconds * static_cast<double>(TimeSpan::TicksPerSecond));
}

void Stopwatch::Start() {
    if (_running) return;
    _startTicks = NowTicks();
    _latestTicks = _startTicks;
    _running = true;
}

void Stopwatch::Stop() {
    if (!_running) return;
    // Must be read while still running; afterwards ElapsedTicks returns only the stored total.
    _elapsedTicks = ElapsedTicks();
    _running = false;
}

void Stopwatch::Reset() {
    _running = false;
    _elapsedTicks = 0;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

int64_t Stopwatch::ElapsedTicks() const {
    if (!_running) return _elapsedTicks;
    const int64_t now = NowTicks();
    // Only a higher reading moves the span on: started at 100, readings of 160 and then 140 both
    // give 60.
    if (now > _latestTicks) _latestTicks = now;
    return _elapsedTicks + (_latestTicks - _startTicks);
}

}  // namespace engine
