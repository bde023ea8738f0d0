/*
 * Lets a scheduler run a C++ coroutine one step at a time. Each co_await in the body goes through
 * an await_transform overload of the promise, and for anything but a nested routine that packs a
 * PendingWait into an awaiter, which either goes straight on or arms the wait with the scheduler.
 * A nested routine is pushed on the stack of the shared RoutineState instead, runs there, and
 * hands control back to its caller at its final suspension. The back of that stack is thus the
 * frame to resume next. The awaiters read the promise's state pointer, so it must be set before a
 * frame first runs.
 */
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/RoutineHandle.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/RoutineState.h"
#include "engine/async/TaskState.h"
#include "engine/async/Waits.h"

namespace engine {

class AsyncOperation;
template <class T>
class Task;

// A routine: a coroutine run by an engine routine scheduler. It does nothing until started; starting
// runs its first step at once, up to its first wait. Write one as a function returning Routine:
//   Routine Blink() {
//       while (true) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
// and await waits, `nullptr` (next frame), another routine (`co_await Child()` or a started handle),
// an AsyncOperation or a Task.
class Routine {
public:
    struct promise_type;
    using FrameHandle = std::coroutine_handle<promise_type>;

    Routine() = default;
    // A frame has one owner, so the source is left empty and only one destructor destroys it.
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            // The frame held so far would leak without this; the self check above keeps a
            // self-move from destroying the frame it is to keep.
            if (_frame) _frame.destroy();
            _frame = std::exchange(other._frame, {});
        }
        return *this;
    }
    ~Routine() {
        // Frees a frame that was never started; after Release or a move there is nothing left to
        // destroy.
        if (_frame) _frame.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(_frame); }
    FrameHandle frame() const { return _frame; }
    // Hands the frame over to a scheduler, which then owns it.
    FrameHandle Release() { return std::exchange(_frame, {}); }

private:
    explicit Routine(FrameHandle frame) : _frame(frame) {}
    FrameHandle _frame;
};

namespace detail {

// Any wait but a nested routine. A stop asked for during the step takes effect here: the routine
// suspends whatever the wait, and its scheduler ends it.
class WaitAwaiter {
public:
    WaitAwaiter(RoutineState* state, PendingWait wait) : _state(state), _wait(std::move(wait)) {}
    // True skips the suspension: a predicate that already holds or a task already done costs no
    // frame. Time and step waits are not ready here, so they do suspend.
    bool await_ready() const { return !_state->stopRequested && _state->scheduler->ReadyAtOnce(_wait); }
    void await_suspend(std::coroutine_handle<>) {
        if (!_state->stopRequested) _state->scheduler->Arm(*_state, std::move(_wait));
    }
    void await_resume() const noexcept {}

protected:
    RoutineState* _state;
    PendingWait _wait;
};

template <class T>
class RoutineTaskAwaiter : public WaitAwaiter {
public:
    RoutineTaskAwaiter(RoutineState* state, PendingWait wait, std::shared_ptr<TaskState<T>> task)
        : WaitAwaiter(state, std::move(wait)), _task(std::move(task)) {}
    T await_resume() const {
        // An empty task counts as ready, so the mistake surfaces here at once instead of as an
        // endless wait.
        if (!_task) throw std::logic_error("awaited an empty task");
        // Throws inside the awaiting routine, which can catch it; past this line the value is
        // copied out and stays in the shared state.
        _task->ThrowIfUnsuccessful();
        if constexpr (!std::is_void_v<T>) return *_task->value;
    }

private:
    // Kept apart from `_wait`, which Arm has moved away by the time the result is read.
    std::shared_ptr<TaskState<T>> _task;
};

// Runs a nested routine inside the caller's own step and resumes the caller when it ends.
class RoutineChildAwaiter {
public:
    RoutineChildAwaiter(RoutineState* state, Routine child) : _state(state), _child(std::move(child)) {}
    // Awaiting an empty child goes straight on, unless a stop is pending: then it suspends too, so
    // that the routine can be ended here.
    bool await_ready() const { return !_child && !_state->stopRequested; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>);
    void await_resume() const;

private:
    RoutineState* _state;
    // Lives in the caller's frame during the co_await, so destroying the caller destroys the child
    // as well.
    Routine _child;
};

struct RoutineFinalAwaiter {
    // Suspending at the end keeps the frame, and the error in its promise, readable until its
    // owner destroys it.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Routine::FrameHandle frame) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::promise_type {
    // Set by Launch for an outermost routine and by RoutineChildAwaiter for a nested one.
    detail::RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(FrameHandle::from_promise(*this)); }
    // The body must not run yet: `state` is still null while the coroutine is being created.
    std::suspend_always initial_suspend() noexcept { return {}; }
    detail::RoutineFinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Stored for whoever looks next: the awaiting routine rethrows it, or Step logs it for an
    // outermost one.
    void unhandled_exception() noexcept { error = std::current_exception(); }

    detail::WaitAwaiter await_transform(std::nullptr_t) { return Wait(detail::WaitKind::NextFrame); }
    detail::WaitAwaiter await_transform(NextFrame) { return Wait(detail::WaitKind::NextFrame); }
    detail::WaitAwaiter await_transform(const WaitForSeconds& w) {
        return Seconds(TimeKind::Scaled, w.seconds);
    }
    detail::WaitAwaiter await_transform(const WaitForUnscaledSeconds& w) {
        return Seconds(TimeKind::Unscaled, w.seconds);
    }
    detail::WaitAwaiter await_transform(const WaitForSecondsRealtime& w) {
        return Seconds(TimeKind::Realtime, w.seconds);
    }
    detail::WaitAwaiter await_transform(WaitForFixedUpdate) { return Wait(detail::WaitKind::FixedUpdate); }
    detail::WaitAwaiter await_transform(WaitForEndOfFrame) { return Wait(detail::WaitKind::EndOfFrame); }
    detail::WaitAwaiter await_transform(const WaitForPhysicsSteps& w) {
        detail::PendingWait wait;
        wait.kind = detail::WaitKind::PhysicsSteps;
        // At least one step: a count of 0 would give a target that is already reached.
        wait.count = w.count < 1 ? 1 : w.count;
        return {state, std::move(wait)};
    }
    detail::WaitAwaiter await_transform(const WaitUntil& w) {
        return Predicate(detail::WaitKind::Until, w.predicate);
    }
    detail::WaitAwaiter await_transform(const WaitWhile& w) {
        return Predicate(detail::WaitKind::While, w.predicate);
    }
    detail::WaitAwaiter await_transform(const RoutineHandle& handle) {
        detail::PendingWait wait;
        wait.kind = detail::WaitKind::Routine;
        // Null for an empty handle or a state already freed, which counts as over, so the await
        // goes straight on.
        wait.routine = handle.state();
        return {state, std::move(wait)};
    }
    detail::WaitAwaiter await_transform(std::shared_ptr<AsyncOperation> operation) {
        detail::PendingWait wait;
        wait.kind = detail::WaitKind::Operation;
        wait.operation = std::move(operation);
        return {state, std::move(wait)};
    }
    // Takes ownership, so a named routine has to be moved in and can be awaited once.
    detail::RoutineChildAwaiter await_transform(Routine&& child) { return {state, std::move(child)}; }
    template <class T>
    detail::RoutineTaskAwaiter<T> await_transform(const Task<T>& task) {
        detail::PendingWait wait;
        wait.kind = detail::WaitKind::Task;
        wait.task = task.state();
        return {state, std::move(wait), task.state()};
    }

private:
    detail::WaitAwaiter Wait(detail::WaitKind kind) {
        detail::PendingWait wait;
        wait.kind = kind;
        return {state, std::move(wait)};
    }
    detail::WaitAwaiter Seconds(TimeKind clock, float seconds) {
        detail::PendingWait wait;
        wait.kind = detail::WaitKind::Seconds;
        wait.clock = clock;
        wait.seconds = seconds;
        return {state, std::move(wait)};
    }
    detail::WaitAwaiter Predicate(detail::WaitKind kind, const std::function<bool()>& predicate) {
        detail::PendingWait wait;
        wait.kind = kind;
        // Only the address is kept. A temporary wait lives in the suspended frame until the
        // co_await ends; a named one must last as long.
        wait.predicate = &predicate;
        return {state, std::move(wait)};
    }
};

namespace detail {

inline std::coroutine_handle<> RoutineChildAwaiter::await_suspend(std::coroutine_handle<>) {
    if (_state->stopRequested || !_child) return std::noop_coroutine();
    Routine::FrameHandle child = _child.frame();
    // The child shares the caller's state, so its waits are armed there and the scheduler sees a
    // single routine.
    child.promise().state = _state;
    _state->stack.push_back(child);
    // Returning the handle starts the child within the same resume() call, once the caller is
    // suspended.
    return child;
}

inline void RoutineChildAwaiter::await_resume() const {
    if (_child && _child.frame().promise().error) std::rethrow_exception(_child.frame().promise().error);
}

inline std::coroutine_handle<> RoutineFinalAwaiter::await_suspend(Routine::FrameHandle frame) noexcept {
    RoutineState* state = frame.promise().state;
    if (!state || state->stack.empty()) return std::noop_coroutine();
    // With a stack of A, B, the end of B leaves A, which is resumed. When A ends the stack is
    // empty and control returns to Step, which takes that as the end of the whole routine.
    state->stack.pop_back();
    if (state->stack.empty()) return std::noop_coroutine();
    return state->stack.back();
}

}  // namespace detail
}  // namespace engine
