/*
 * Advances the engine's clocks once per frame and once per fixed step, and gives game code a
 * static view of them. BeginFrame moves frame time, then FixedStepDue tells whether another step
 * still fits; a step runs between BeginFixedStep and EndFixedStep, and meanwhile time() and
 * deltaTime() return the fixed values. The Time functions fetch the clock from Engine::Current()
 * on each call and narrow most of its doubles to float.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Clock::BeginFrame(double rawDelta) {
    ++_frameCount;
    // The first frame starts the clocks at zero.
    if (_frameCount == 1) rawDelta = 0.0;
    rawDelta = std::max(0.0, rawDelta);
    _unscaledDeltaTime = rawDelta;
    _unscaledTime += rawDelta;
    _realtime += rawDelta;
    // The cap comes before scaling and touches scaled time only: with the defaults, a raw delta of
    // 1 s adds 1/3 s to _time but a full second to _unscaledTime and _realtime.
    _deltaTime = std::min(rawDelta, _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
}

// A small tolerance keeps steps from slipping a frame when frame and step times add up unevenly.
bool Clock::FixedStepDue() const {
    return _fixedTime + _fixedDeltaTime <= _time + 1e-9;
}

void Clock::BeginFixedStep() {
    _fixedTime += _fixedDeltaTime;
    ++_fixedStepCount;
    _inFixedStep = true;
}

void Clock::EndFixedStep() {
    _inFixedStep = false;
}

namespace {
const Clock& C() {
    return Engine::Current().clock();
}
}  // namespace

float Time::time() {
    return static_cast<float>(C().time());
}
float Time::deltaTime() {
    return static_cast<float>(C().deltaTime());
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime());
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(C().unscaledDeltaTime());
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtimeSinceStartup());
}
// Stays a double because a float past 16384 s can only move in steps of about 2 ms.
double Time::realtimeSinceStartupAsDouble() {
    return C().realtimeSinceStartup();
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime());
}
float Time::fixedDeltaTime() {
    return static_cast<float>(C().fixedDeltaTime());
}
float Time::maximumDeltaTime() {
    return static_cast<float>(C().maximumDeltaTime());
}
float Time::timeScale() {
    return static_cast<float>(C().timeScale());
}
int Time::frameCount() {
    return static_cast<int>(C().frameCount());
}
void Time::SetTimeScale(float scale) {
    Engine::Current().clock().SetTimeScale(scale);
}
void Time::SetFixedDeltaTime(float step) {
    Engine::Current().clock().SetFixedDeltaTime(step);
}
void Time::SetMaximumDeltaTime(float seconds) {
    Engine::Current().clock().SetMaximumDeltaTime(seconds);
}

}  // namespace engine
