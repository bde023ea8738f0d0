#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/RoutineState.h"
#include "engine/async/TimeKind.h"

namespace engine {

class Engine;
class Routine;

// The machinery both routine schedulers share: starting a routine (its first step at once), stepping
// the routines whose wait is over at a pass, and stopping one at its next suspension point.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    virtual ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // --- used by the waits of a running routine ---
    bool ReadyAtOnce(const detail::PendingWait& wait) const;
    void Arm(detail::RoutineState& state, detail::PendingWait wait);
    // Steps a routine whose wait just ended outside a pass (the routine it awaited finished).
    void Resume(std::shared_ptr<detail::RoutineState> state);

protected:
    // Makes the routine's state, lets `setup` fill in whom it belongs to, then runs its first step.
    std::shared_ptr<detail::RoutineState> Launch(Routine routine,
                                                 const std::function<void(detail::RoutineState&)>& setup);
    // Steps, in start order, each routine started before the pass whose wait is over at it.
    void RunPass(int pass);
    void Stop(detail::RoutineState& state);
    // Ends every routine without resuming anyone; derived schedulers call it from their destructor.
    void StopEverything();

    // The frame, or physics step, a routine counts "next" and "never in the same frame" by.
    virtual int64_t HomeTick(const detail::RoutineState& state) const = 0;
    virtual bool IsDue(const detail::RoutineState& state, int pass) const = 0;
    // Waits only one scheduler knows (fixed update, end of frame) set their target here.
    virtual void ArmSpecial(detail::RoutineState& /*state*/, detail::PendingWait& /*wait*/) {}
    virtual void OnFinished(detail::RoutineState& /*state*/) {}
    virtual std::string Describe(const detail::RoutineState& state) const;

    // The waits both schedulers treat alike, at a pass of the routine's home tick.
    bool WaitOver(const detail::PendingWait& wait, int64_t tick) const;
    double Now(TimeKind clock) const;

    Engine& _engine;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;  // start order

private:
    void Step(std::shared_ptr<detail::RoutineState> state);
    void Finish(detail::RoutineState& state, bool completed);
    void Compact();

    int _passDepth = 0;
    bool _shuttingDown = false;
};

}  // namespace engine
