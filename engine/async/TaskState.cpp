/*
 * Records how a task ended, once, and passes its waiting coroutines to the TaskRunner. Settle
 * queues them and does not resume them itself, so awaiting code never runs inside the call that
 * settled the task. When a waiter resumes, ThrowIfUnsuccessful turns the stored outcome back into
 * an exception.
 */
#include "engine/async/TaskState.h"

#include "engine/async/OperationCanceledException.h"
#include "engine/async/TaskRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine::detail {

// Rethrowing is the way to reach the exception behind the pointer, which must not be null.
std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void TaskStateBase::AddContinuation(std::coroutine_handle<> continuation) {
    _continuations.push_back(continuation);
    // A waiter counts as an observer, so a fault is rethrown to it and not logged by Settle.
    ++_observers;
}

void TaskStateBase::RemoveContinuation(std::coroutine_handle<> continuation) {
    for (size_t i = 0; i < _continuations.size(); ++i) {
        if (_continuations[i] == continuation) {
            _continuations.erase(_continuations.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void TaskStateBase::Settle(TaskStatus status, std::exception_ptr error) {
    // The first outcome stands: a delay cancelled by its token ignores a later completion.
    if (done()) return;
    _status = status;
    _error = std::move(error);
    if (_status == TaskStatus::Faulted && _observers == 0)
        Debug::LogError("task faulted: " + DescribeException(_error));
    if (_continuations.empty()) return;
    std::vector<std::coroutine_handle<>> continuations;
    continuations.swap(_continuations);
    // Without an engine there is no frame left to resume them in.
    if (Engine* engine = Engine::TryCurrent()) {
        TaskRunner& runner = engine->Service<TaskRunner>();
        for (std::coroutine_handle<> c : continuations)
            runner.Schedule(c);
    }
}

void TaskStateBase::SettleFromException(std::exception_ptr error) {
    try {
        // Rethrown to sort it by type; classes derived from OperationCanceledException count as
        // cancelled too, and the exception itself is then not kept.
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        Settle(TaskStatus::Cancelled);
    } catch (...) {
        Settle(TaskStatus::Faulted, std::current_exception());
    }
}

void TaskStateBase::ThrowIfUnsuccessful() const {
    if (_status == TaskStatus::Cancelled) throw OperationCanceledException();
    if (_status == TaskStatus::Faulted) std::rethrow_exception(_error);
}

}  // namespace engine::detail
