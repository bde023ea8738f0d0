#pragma once

#include <functional>

namespace engine {

// What a routine can wait for. These are plain descriptions: the running routine keeps its own start
// time, so one wait object can be cached and awaited by any number of routines, loop after loop.
// (They sit together because each is a line or two; awaiting `nullptr` is the same as NextFrame.)

// Resumes at the routine pass of the next frame (in the physics segment: the next physics step).
struct NextFrame {};

// Scaled seconds: resumes at the first routine pass where time - start >= seconds, never in the frame
// of the wait. Stands still at time scale 0.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};

// Frame time ignoring the time scale.
struct WaitForUnscaledSeconds {
    explicit WaitForUnscaledSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};

// Wall-clock seconds since start-up; runs on through pauses and jumps of background time.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
};

// Engine routines: resumes right after the next physics step. Stands still while no fixed step runs.
struct WaitForFixedUpdate {};

// Engine routines: resumes at the end of the frame, after LateUpdate and the camera.
struct WaitForEndOfFrame {};

// Resumes once `count` physics steps have begun since the wait (at least one).
struct WaitForPhysicsSteps {
    explicit WaitForPhysicsSteps(int count) : count(count) {}
    int count;
};

// Checked at once, then at every routine pass of the routine.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
};

}  // namespace engine
