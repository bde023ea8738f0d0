#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskState.h"
#include "engine/async/TaskStatus.h"
#include "engine/async/TimeKind.h"

namespace engine {

class TaskRunner;
template <class T = void>
class Task;

namespace detail {

// Task frames are known to the runner, so that ones still suspended when the engine goes are freed.
TaskRunner* TrackTaskFrame(void* frame);
void UntrackTaskFrame(TaskRunner* runner, void* frame);

// Awaits a task from inside a task coroutine. The continuation is resumed at the async-continuation
// pass of the main thread, never inline where the task ended.
template <class T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}
    TaskAwaiter(TaskAwaiter&& other) noexcept
        : _state(std::move(other._state)), _waiting(std::exchange(other._waiting, {})) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    // A frame freed while waiting must not be resumed later.
    ~TaskAwaiter() {
        if (_waiting && _state && !_state->done()) _state->RemoveContinuation(_waiting);
    }

    bool await_ready() const { return !_state || _state->done(); }
    void await_suspend(std::coroutine_handle<> waiting) {
        _waiting = waiting;
        _state->AddContinuation(waiting);
    }
    T await_resume() {
        _waiting = {};
        if (!_state) throw std::logic_error("awaited an empty task");
        _state->ThrowIfUnsuccessful();
        if constexpr (!std::is_void_v<T>) return *_state->value;
    }

private:
    std::shared_ptr<TaskState<T>> _state;
    std::coroutine_handle<> _waiting;
};

template <class Promise>
struct TaskFinalAwaiter {
    Promise* promise;
    // Settles the task once the body's locals are gone; the frame then frees itself.
    bool await_ready() noexcept {
        promise->Settle();
        return true;
    }
    void await_suspend(std::coroutine_handle<>) noexcept {}
    void await_resume() noexcept {}
};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : _state(std::make_shared<TaskState<T>>()) {}
    ~TaskPromiseBase() { UntrackTaskFrame(_runner, _frame); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // Runs at once, like a plain call, up to its first unfinished await.
    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

    void Settle() noexcept {
        if (_error)
            _state->SettleFromException(_error);
        else
            _state->Settle(TaskStatus::Completed);
    }

protected:
    void Track(void* frame) {
        _frame = frame;
        _runner = TrackTaskFrame(frame);
    }

    std::shared_ptr<TaskState<T>> _state;
    std::exception_ptr _error;
    TaskRunner* _runner = nullptr;
    void* _frame = nullptr;
};

template <class T>
class TaskPromise : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    TaskFinalAwaiter<TaskPromise> final_suspend() noexcept { return {this}; }
    template <class U>
    void return_value(U&& value) {
        this->_state->value.emplace(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    TaskFinalAwaiter<TaskPromise> final_suspend() noexcept { return {this}; }
    void return_void() noexcept {}
};

template <class T>
class TaskBase {
public:
    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    // An empty task (default-made or forgotten) reads as faulted.
    TaskStatus status() const { return _state ? _state->status() : TaskStatus::Faulted; }
    bool IsDone() const { return status() != TaskStatus::Running; }
    bool IsCompleted() const { return status() == TaskStatus::Completed; }
    bool IsFaulted() const { return status() == TaskStatus::Faulted; }
    bool IsCancelled() const { return status() == TaskStatus::Cancelled; }
    std::exception_ptr exception() const { return _state ? _state->error() : nullptr; }

    // Lets it run on by itself: nobody will look at the outcome, so a fault is logged.
    void Forget() { _state.reset(); }

    TaskAwaiter<T> operator co_await() const { return TaskAwaiter<T>(_state); }
    const std::shared_ptr<TaskState<T>>& state() const { return _state; }

protected:
    std::shared_ptr<TaskState<T>> _state;
};

}  // namespace detail

// An asynchronous result: a coroutine that runs at once up to its first unfinished await and then on
// the main thread. It ends completed, faulted (an exception escaped; logged unless someone awaits it) or
// cancelled (OperationCanceledException escaped; quiet). Awaiting a faulted task rethrows its exception,
// a cancelled one throws OperationCanceledException.
template <class T>
class Task : public detail::TaskBase<T> {
public:
    using promise_type = detail::TaskPromise<T>;
    using detail::TaskBase<T>::TaskBase;

    // The value once completed.
    std::optional<T> result() const {
        if (!this->_state || this->_state->status() != TaskStatus::Completed) return std::nullopt;
        return this->_state->value;
    }
};

template <>
class Task<void> : public detail::TaskBase<void> {
public:
    using promise_type = detail::TaskPromise<void>;
    using detail::TaskBase<void>::TaskBase;

    // Ends `seconds` later on the chosen clock, at the async-continuation pass and never in this frame;
    // cancelled when `token` is.
    static Task<void> Delay(float seconds, TimeKind clock = TimeKind::Scaled, CancellationToken token = {});
    // Ends at the next frame's async-continuation pass.
    static Task<void> Yield();
    // Ends when all have ended: faulted with the first fault if any, else cancelled if any was.
    static Task<void> WhenAll(std::vector<Task<void>> tasks);
    template <class U>
    static Task<std::vector<U>> WhenAll(std::vector<Task<U>> tasks);
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    this->Track(std::coroutine_handle<TaskPromise>::from_promise(*this).address());
    return Task<T>(this->_state);
}

inline Task<void> TaskPromise<void>::get_return_object() {
    Track(std::coroutine_handle<TaskPromise>::from_promise(*this).address());
    return Task<void>(_state);
}

}  // namespace detail

template <class U>
Task<std::vector<U>> Task<void>::WhenAll(std::vector<Task<U>> tasks) {
    std::exception_ptr fault;
    // All are watched from the start, so a later one failing early is reported here, not as unobserved.
    for (const auto& task : tasks)
        if (task.state()) task.state()->Observe();
    bool cancelled = false;
    std::vector<U> results;
    results.reserve(tasks.size());
    for (Task<U>& task : tasks) {
        try {
            results.push_back(co_await task);
        } catch (const OperationCanceledException&) {
            cancelled = true;
        } catch (...) {
            if (!fault) fault = std::current_exception();
        }
    }
    if (fault) std::rethrow_exception(fault);
    if (cancelled) throw OperationCanceledException();
    co_return results;
}

}  // namespace engine
