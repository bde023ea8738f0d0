/*
 * Holds callbacks until Finish runs them; those added later run at once.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (_done) {
        callback();
        return;
    }
    _completed.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
    _progress = 1.0f;
    _done = true;
    std::vector<std::function<void()>> callbacks;
    // Swapped out first, so callbacks run from a list that nothing else can change.
    callbacks.swap(_completed);
    for (auto& callback : callbacks)
        callback();
}

}  // namespace engine
