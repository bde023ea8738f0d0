#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/TimeSpan.h"

namespace engine {

// Measures elapsed time on a monotonic source. By default that is the machine's steady clock; tests
// and the engine's headless loop pass their own source (seconds as a double). A source that steps
// back never makes the elapsed time shrink: the running span holds until the source passes its
// latest reading again. Ticks are 100 ns, as in TimeSpan.
class Stopwatch {
public:
    using TimeSource = std::function<double()>;

    Stopwatch();
    explicit Stopwatch(TimeSource now);
    static Stopwatch StartNew(TimeSource now = {});

    void Start();    // no-op while running
    void Stop();     // keeps the elapsed time
    void Reset();    // stops and clears
    void Restart();  // clears and starts

    bool IsRunning() const { return _running; }
    int64_t ElapsedTicks() const;
    int64_t ElapsedMilliseconds() const { return ElapsedTicks() / TimeSpan::TicksPerMillisecond; }
    double ElapsedSeconds() const { return static_cast<double>(ElapsedTicks()) / TimeSpan::TicksPerSecond; }
    TimeSpan Elapsed() const { return TimeSpan(ElapsedTicks()); }

private:
    int64_t NowTicks() const;

    TimeSource _now;
    bool _running = false;
    int64_t _startTicks = 0;
    mutable int64_t _latestTicks = 0;  // highest source reading of the running span
    int64_t _elapsedTicks = 0;         // of the spans already stopped
};

}  // namespace engine
