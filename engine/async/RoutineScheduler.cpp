/*
 * Steps coroutines and keeps their waits. Launch takes over a frame and runs it to its first wait,
 * during which the awaiters call ReadyAtOnce and Arm to record what it waits for. RunPass then
 * asks the derived IsDue about each routine and gives the due ones a Step. Every ending goes
 * through Finish, which destroys the frame and may resume routines that awaited it. Finished
 * states stay listed until the outermost pass is over, so indices hold while routines run.
 */
#include "engine/async/RoutineScheduler.h"

#include <algorithm>

#include "engine/async/Routine.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Ids are unique across both schedulers, so handles of either compare safely.
int64_t g_nextRoutineId = 1;

// Covers the conditions that need no tick. A predicate may throw: inside a step that reaches the
// routine itself, in a pass RunPass logs it and stops the routine. A null routine, operation or
// task counts as over.
bool SharedReady(const detail::PendingWait& wait) {
    using detail::WaitKind;
    switch (wait.kind) {
        case WaitKind::Until:
            return (*wait.predicate)();
        case WaitKind::While:
            return !(*wait.predicate)();
        case WaitKind::Routine:
            return !wait.routine || !wait.routine->alive();
        case WaitKind::Operation:
            return !wait.operation || wait.operation->isDone();
        case WaitKind::Task:
            return !wait.task || wait.task->done();
        default:
            return false;
    }
}
}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : _engine(engine) {}

RoutineScheduler::~RoutineScheduler() {
    // Finds nothing left if the derived destructor already called it. That order matters, since
    // overrides such as OnFinished can no longer be reached from here.
    StopEverything();
}

double RoutineScheduler::Now(TimeKind clock) const {
    return ClockNow(_engine.clock(), clock);
}

bool RoutineScheduler::ReadyAtOnce(const detail::PendingWait& wait) const {
    return SharedReady(wait);
}

bool RoutineScheduler::WaitOver(const detail::PendingWait& wait, int64_t tick) const {
    using detail::WaitKind;
    switch (wait.kind) {
        case WaitKind::NextFrame:
            // Armed at tick 10, the wait is over at 11, not at a second pass of tick 10. The same
            // test makes a wait of 0 seconds last until the next tick.
            return tick > wait.tick;
        case WaitKind::Seconds:
            // Compared in float, as the wait was given: frame times that add up to 0.5 s in double
            // must not miss a 0.5 s wait by a rounding.
            return tick > wait.tick && static_cast<float>(Now(wait.clock) - wait.start) >= wait.seconds;
        case WaitKind::PhysicsSteps:
            return _engine.clock().fixedStepCount() >= wait.target;
        default:
            return SharedReady(wait);
    }
}

void RoutineScheduler::Arm(detail::RoutineState& state, detail::PendingWait wait) {
    using detail::WaitKind;
    wait.tick = HomeTick(state);
    wait.start = Now(wait.clock);
    switch (wait.kind) {
        case WaitKind::PhysicsSteps:
            // Armed at step count 100, a wait of 3 is over once the count reaches 103.
            wait.target = _engine.clock().fixedStepCount() + wait.count;
            break;
        case WaitKind::Routine:
            // Lets Finish resume this routine at once; weak, so that the entry does not keep it
            // alive.
            if (wait.routine) wait.routine->waiters.push_back(state.weak_from_this());
            break;
        case WaitKind::Task:
            if (wait.task) wait.task->Observe();
            break;
        default:
            ArmSpecial(state, wait);
            break;
    }
    // Stored last, because ArmSpecial may still fill in the wait.
    state.wait = std::move(wait);
}

std::shared_ptr<detail::RoutineState> RoutineScheduler::Launch(
    Routine routine, const std::function<void(detail::RoutineState&)>& setup) {
    if (!routine) {
        Debug::LogWarning("an empty routine (already started or moved from) was not started");
        return nullptr;
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->scheduler = this;
    state->id = g_nextRoutineId++;
    Routine::FrameHandle frame = routine.Release();
    frame.promise().state = state.get();
    state->outer = frame;
    state->stack.push_back(frame);
    // Must come before the first step, which may arm a wait and so call HomeTick on this state.
    if (setup) setup(*state);
    _routines.push_back(state);
    Step(state);
    return state;
}

// The state is taken by value: the step may start routines and reallocate `_routines`, which would
// invalidate a reference into it.
void RoutineScheduler::Step(std::shared_ptr<detail::RoutineState> state) {
    state->running = true;
    state->wait = {};
    // Resumes the innermost nested routine, not the outer one.
    state->stack.back().resume();
    state->running = false;
    if (state->stack.empty()) {
        // The error has to be read before Finish destroys the frame that holds it.
        const auto frame = Routine::FrameHandle::from_address(state->outer.address());
        if (frame.promise().error)
            Debug::LogError(Describe(*state) +
                            " failed: " + detail::DescribeException(frame.promise().error));
        // A failed routine counts as completed too, so those awaiting it go on.
        Finish(*state, true);
    } else if (state->stopRequested) {
        Finish(*state, false);
    }
}

void RoutineScheduler::Resume(std::shared_ptr<detail::RoutineState> state) {
    // A running routine is not suspended, and resuming it again would be undefined behaviour.
    if (state->finished || state->running) return;
    if (!state->alive()) {
        Stop(*state);
        return;
    }
    Step(std::move(state));
}

void RoutineScheduler::RunPass(int pass) {
    ++_passDepth;
    // Routines started during the pass wait for the next one.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        detail::RoutineState* s = _routines[i].get();
        if (s->finished || s->running) continue;
        if (!s->alive()) {
            Stop(*s);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(*s, pass);
        } catch (...) {
            Debug::LogError(Describe(*s) +
                            " failed in its wait: " + detail::DescribeException(std::current_exception()));
            Stop(*s);
            continue;
        }
        if (due) Step(_routines[i]);
    }
    // A nested pass must not shrink the list that an outer one is still indexing.
    if (--_passDepth == 0) Compact();
}

void RoutineScheduler::Stop(detail::RoutineState& state) {
    if (state.finished) return;
    state.stopRequested = true;
    // From inside its own step the routine finishes that step; Step ends it at its next wait.
    if (!state.running) Finish(state, false);
}

void RoutineScheduler::Finish(detail::RoutineState& state, bool completed) {
    if (state.finished) return;
    // Set before the frame is destroyed: destructors of its locals may try to stop this routine
    // again, and that call must return early.
    state.finished = true;
    state.stopRequested = true;
    state.wait = {};
    // These handles would dangle once the outer frame takes the nested ones with it.
    state.stack.clear();
    if (state.outer) {
        std::coroutine_handle<> outer = state.outer;
        state.outer = {};
        outer.destroy();  // runs the destructors of its locals, nested routines included
    }
    OnFinished(state);
    std::vector<std::weak_ptr<detail::RoutineState>> waiters;
    waiters.swap(state.waiters);
    // After a stop the waiters are not resumed from here; their wait tests as over when it is next
    // checked.
    if (!completed || _shuttingDown) return;
    // Those awaiting this routine go on at once, as if it had been called in their own step.
    for (const auto& weak : waiters) {
        std::shared_ptr<detail::RoutineState> waiter = weak.lock();
        // An entry can be stale, as the waiter may have ended or moved on to another wait since.
        if (!waiter || waiter->wait.kind != detail::WaitKind::Routine || waiter->wait.routine.get() != &state)
            continue;
        waiter->scheduler->Resume(waiter);
    }
}

void RoutineScheduler::StopEverything() {
    _shuttingDown = true;
    // The size is read anew each time, so routines started by destructors during the loop are
    // ended as well.
    for (size_t i = 0; i < _routines.size(); ++i) {
        std::shared_ptr<detail::RoutineState> s = _routines[i];
        if (!s->finished) Finish(*s, false);
    }
    _routines.clear();
}

void RoutineScheduler::Compact() {
    _routines.erase(
        std::remove_if(_routines.begin(), _routines.end(), [](const auto& s) { return s->finished; }),
        _routines.end());
}

std::string RoutineScheduler::Describe(const detail::RoutineState& /*state*/) const {
    return "a routine";
}

}  // namespace engine
