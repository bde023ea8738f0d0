#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "engine/async/RoutineHandle.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/Engine.h"

namespace engine {

// Where in the frame a second-scheduler routine runs.
enum class Segment {
    Update,       // after the engine routines, each frame
    LateUpdate,   // right after LateUpdate
    PhysicsStep,  // in each fixed step, before the simulation; "next frame" there is the next step
};

// The second routine scheduler: global, frame-stepped, tied to no object. A routine runs until it ends,
// is killed (by handle or tag) or, when linked with RoutineHandle::CancelWith, its object is destroyed.
// Waits: next frame, scaled/unscaled/realtime seconds, n physics steps, predicates, other routines,
// operations and tasks. WaitForFixedUpdate counts as one physics step here.
class FrameScheduler : public EngineService, public RoutineScheduler {
public:
    explicit FrameScheduler(Engine& engine);
    ~FrameScheduler() override;

    static FrameScheduler& Current();

    // Runs the first step now, up to its first wait.
    RoutineHandle Run(Routine routine, Segment segment = Segment::Update, std::string tag = {});
    // True when it was still running. Killed from inside its own step it ends at its next wait.
    bool Kill(const RoutineHandle& handle);
    // Kills every running routine with that tag; returns how many.
    int Kill(const std::string& tag);

protected:
    int64_t HomeTick(const detail::RoutineState& state) const override;
    bool IsDue(const detail::RoutineState& state, int pass) const override;
    void ArmSpecial(detail::RoutineState& state, detail::PendingWait& wait) override;
    std::string Describe(const detail::RoutineState& state) const override;
};

}  // namespace engine
