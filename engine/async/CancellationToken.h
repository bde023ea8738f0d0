#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct CancellationState {
    bool cancelled = false;
    bool disposed = false;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> callbacks;
};
}  // namespace detail

// Tells work that its cancellation was asked for. A default token never cancels. Main thread only.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return _state && (_state->cancelled || !_state->disposed); }
    // Throws OperationCanceledException when cancelled, which ends a task quietly.
    void ThrowIfCancellationRequested() const;
    // Runs `callback` on cancellation (at once when already cancelled). Returns an id for Unregister,
    // 0 when it will never run.
    int Register(std::function<void()> callback) const;
    void Unregister(int id) const;

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
