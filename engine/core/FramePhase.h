#pragma once

namespace engine {

// The points of a frame where engine services run, in frame order. Per fixed step:
// FixedUpdate, then PhysicsSegment .. AfterPhysicsStep. Then Input, Update and the rest.
enum class FramePhase {
    MainThreadQueue,     // async completions, SDK callbacks, messages by name
    PhysicsSegment,      // second scheduler's physics-step routines
    PhysicsStep,         // the simulation step
    PhysicsCallbacks,    // contacts and triggers
    AfterPhysicsStep,    // routines waiting for the physics step
    Input,               // input sampling and UI event dispatch
    DelayedCalls,        // delayed calls by name
    Routines,            // engine routines
    FrameRoutines,       // second scheduler's per-frame routines
    AsyncContinuations,  // async task continuations
    Tweens,
    Navigation,
    Animation,
    LateRoutines,  // second scheduler's late routines, right after LateUpdate
    CameraBrain,   // after LateUpdate
    EndOfFrame,   // end-of-frame waits
    Audio,        // after deferred destroys
    Count
};

}  // namespace engine
