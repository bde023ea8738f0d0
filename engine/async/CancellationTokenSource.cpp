#include "engine/async/CancellationTokenSource.h"

#include <exception>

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
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& callback : callbacks) {
        try {
            callback.second();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("a cancellation callback failed: ") + e.what());
        }
    }
}

void CancellationTokenSource::Dispose() {
    _state->disposed = true;
    _state->callbacks.clear();
}

}  // namespace engine
