/*
 * Owns the cancelling side of the shared state: the flag goes up once, then the registered
 * callbacks run outside the list they were stored in.
 */
#include "engine/async/CancellationTokenSource.h"

#include <exception>

#include "engine/async/TaskState.h"
#include "engine/core/Debug.h"

namespace engine {

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    if (_state->cancelled) return;
    if (_state->disposed) {
        Debug::LogWarning("Cancel on a disposed cancellation source was ignored");
        return;
    }
    _state->cancelled = true;
    // Moving the list out keeps the loop valid if a callback registers or unregisters. The flag is
    // already set, so a registration made meanwhile runs at once.
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& callback : callbacks) {
        try {
            callback.second();
        } catch (...) {
            Debug::LogError("a cancellation callback failed: " +
                            detail::DescribeException(std::current_exception()));
        }
    }
}

void CancellationTokenSource::Dispose() {
    _state->disposed = true;
    _state->callbacks.clear();
}

}  // namespace engine
