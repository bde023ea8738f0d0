/*
 * Gives tokens their view of the state they share with a source: they read its flag and edit its
 * callback list. A token without a state ignores registrations and never throws.
 */
#include "engine/async/CancellationToken.h"

#include <algorithm>

#include "engine/async/OperationCanceledException.h"

namespace engine {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

int CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback) return 0;
    if (_state->cancelled) {
        callback();
        return 0;
    }
    if (_state->disposed) return 0;
    // Ids start at 1, which leaves 0 free to mean "not registered" here and in Unregister.
    const int id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::Unregister(int id) const {
    if (!_state || id == 0) return;
    auto& callbacks = _state->callbacks;
    callbacks.erase(
        std::remove_if(callbacks.begin(), callbacks.end(), [id](const auto& c) { return c.first == id; }),
        callbacks.end());
}

}  // namespace engine
