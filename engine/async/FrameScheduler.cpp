/*
 * Runs routines that belong to no component, each tied to one of three segments with a phase hook
 * of its own. The segment's number doubles as the pass number, and IsDue relies on that match.
 * Besides finishing by themselves, routines can be ended by handle, by tag, or all together on
 * destruction.
 */
#include "engine/async/FrameScheduler.h"

#include "engine/core/Debug.h"

namespace engine {

FrameScheduler::FrameScheduler(Engine& engine) : RoutineScheduler(engine) {
    engine.AddPhaseHook(FramePhase::PhysicsSegment,
                        [this] { RunPass(static_cast<int>(Segment::PhysicsStep)); });
    engine.AddPhaseHook(FramePhase::FrameRoutines, [this] { RunPass(static_cast<int>(Segment::Update)); });
    engine.AddPhaseHook(FramePhase::LateRoutines, [this] { RunPass(static_cast<int>(Segment::LateUpdate)); });
}

FrameScheduler::~FrameScheduler() {
    // Stopping must happen while this class's overrides can still be called, which is no longer so
    // in the base destructor.
    StopEverything();
}

FrameScheduler& FrameScheduler::Current() {
    return Engine::Current().Service<FrameScheduler>();
}

RoutineHandle FrameScheduler::Run(Routine routine, Segment segment, std::string tag) {
    return RoutineHandle(Launch(std::move(routine), [&](detail::RoutineState& s) {
        s.segment = static_cast<int>(segment);
        s.tag = std::move(tag);
    }));
}

bool FrameScheduler::Kill(const RoutineHandle& handle) {
    std::shared_ptr<detail::RoutineState> state = handle.state();
    // A handle that is empty, finished or from another scheduler yields false and changes nothing.
    if (!state || state->scheduler != this || !state->alive()) return false;
    Stop(*state);
    return true;
}

int FrameScheduler::Kill(const std::string& tag) {
    int killed = 0;
    // Stopping may run destructors that start routines; those are not part of this kill.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the state alive through Stop. Indexing copes with a list that
        // grows meanwhile, but it needs Stop not to shorten it.
        std::shared_ptr<detail::RoutineState> state = _routines[i];
        if (state->tag != tag || !state->alive()) continue;
        Stop(*state);
        ++killed;
    }
    return killed;
}

// Physics-step routines measure their waits in fixed steps and the other two segments in frames,
// so a tick from one segment must not be compared with one from another.
int64_t FrameScheduler::HomeTick(const detail::RoutineState& state) const {
    const Clock& clock = _engine.clock();
    return state.segment == static_cast<int>(Segment::PhysicsStep) ? clock.fixedStepCount()
                                                                   : clock.frameCount();
}

bool FrameScheduler::IsDue(const detail::RoutineState& state, int pass) const {
    if (state.segment != pass) return false;
    return WaitOver(state.wait, HomeTick(state));
}

void FrameScheduler::ArmSpecial(detail::RoutineState& state, detail::PendingWait& wait) {
    if (wait.kind == detail::WaitKind::FixedUpdate) {
        // IsDue has no case for FixedUpdate, so the wait becomes a count of physics steps: armed
        // at step 12, its target is 13. The routine still resumes only in its own segment's pass.
        wait.kind = detail::WaitKind::PhysicsSteps;
        wait.target = _engine.clock().fixedStepCount() + 1;
    } else if (wait.kind == detail::WaitKind::EndOfFrame) {
        Debug::LogWarning(Describe(state) +
                          " waited for the end of the frame, which only engine routines can; "
                          "it waits one frame instead");
        wait.kind = detail::WaitKind::NextFrame;
    }
}

std::string FrameScheduler::Describe(const detail::RoutineState& state) const {
    return state.tag.empty() ? "a second-scheduler routine"
                             : "the second-scheduler routine '" + state.tag + "'";
}

}  // namespace engine
