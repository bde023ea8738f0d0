#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The engine's clocks. Headless, the frame delta comes from the caller; realtime advances with the
// raw frame delta plus any jump the caller makes (background time), so runs repeat exactly.
class Clock {
public:
    void BeginFrame(double rawDelta);
    void BeginFixedStep();
    void EndFixedStep();
    bool FixedStepDue() const;
    void AdvanceRealtime(double seconds) { _realtime += seconds; }

    double time() const { return _inFixedStep ? _fixedTime : _time; }
    double deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    double unscaledTime() const { return _unscaledTime; }
    double unscaledDeltaTime() const { return _unscaledDeltaTime; }
    double realtimeSinceStartup() const { return _realtime; }
    double fixedTime() const { return _fixedTime; }
    double fixedDeltaTime() const { return _fixedDeltaTime; }
    double maximumDeltaTime() const { return _maximumDeltaTime; }
    double timeScale() const { return _timeScale; }
    int64_t frameCount() const { return _frameCount; }
    // Fixed steps begun since start-up; routines count physics steps with it.
    int64_t fixedStepCount() const { return _fixedStepCount; }
    bool inFixedStep() const { return _inFixedStep; }

    void SetTimeScale(double scale) { _timeScale = scale < 0.0 ? 0.0 : scale; }
    void SetFixedDeltaTime(double step) { _fixedDeltaTime = step > 0.0 ? step : _fixedDeltaTime; }
    void SetMaximumDeltaTime(double seconds) {
        _maximumDeltaTime = seconds > 0.0 ? seconds : _maximumDeltaTime;
    }

private:
    double _time = 0.0;
    double _deltaTime = 0.0;
    double _unscaledTime = 0.0;
    double _unscaledDeltaTime = 0.0;
    double _realtime = 0.0;
    double _fixedTime = 0.0;
    double _fixedDeltaTime = 0.02;
    double _maximumDeltaTime = 1.0 / 3.0;
    double _timeScale = 1.0;
    int64_t _frameCount = 0;
    int64_t _fixedStepCount = 0;
    bool _inFixedStep = false;
};

// Static view of the current engine's clock, as game code reads it.
struct Time {
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float fixedTime();
    static float fixedDeltaTime();
    static float maximumDeltaTime();
    static float timeScale();
    static int frameCount();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
