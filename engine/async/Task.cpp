#include "engine/async/Task.h"

#include "engine/async/TaskRunner.h"

namespace engine {

Task<void> Task<void>::Delay(float seconds, TimeKind clock, CancellationToken token) {
    return TaskRunner::Current().Delay(seconds, clock, std::move(token));
}

Task<void> Task<void>::Yield() {
    return TaskRunner::Current().Yield();
}

Task<void> Task<void>::WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr fault;
    // All are watched from the start, so a later one failing early is reported here, not as unobserved.
    for (const auto& task : tasks)
        if (task.state()) task.state()->Observe();
    bool cancelled = false;
    for (Task<void>& task : tasks) {
        try {
            co_await task;
        } catch (const OperationCanceledException&) {
            cancelled = true;
        } catch (...) {
            if (!fault) fault = std::current_exception();
        }
    }
    if (fault) std::rethrow_exception(fault);
    if (cancelled) throw OperationCanceledException();
}

}  // namespace engine
