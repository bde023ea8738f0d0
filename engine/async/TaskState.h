#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskStatus.h"

namespace engine::detail {

// The shared state of a task: how it ended and who waits for it. Main thread only.
class TaskStateBase {
public:
    virtual ~TaskStateBase() = default;

    TaskStatus status() const { return _status; }
    bool done() const { return _status != TaskStatus::Running; }
    const std::exception_ptr& error() const { return _error; }

    // A coroutine to resume (at the async-continuation pass) once the task ends.
    void AddContinuation(std::coroutine_handle<> continuation);
    void RemoveContinuation(std::coroutine_handle<> continuation);
    // Someone will look at the outcome, so a fault is theirs to report, not the task's.
    void Observe() { ++_observers; }

    // Ends the task. A fault nobody awaits is logged here.
    void Settle(TaskStatus status, std::exception_ptr error = nullptr);
    // Ends the task from the exception that escaped it: cancellation or fault.
    void SettleFromException(std::exception_ptr error);
    // Throws what ended an unsuccessful task: its fault, or OperationCanceledException.
    void ThrowIfUnsuccessful() const;

private:
    TaskStatus _status = TaskStatus::Running;
    std::exception_ptr _error;
    std::vector<std::coroutine_handle<>> _continuations;
    int _observers = 0;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    std::optional<T> value;
};

template <>
class TaskState<void> : public TaskStateBase {};

std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine::detail
