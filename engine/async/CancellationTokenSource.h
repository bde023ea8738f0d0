#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"

namespace engine {

// Hands out tokens and cancels them. Copies share one source. Main thread only.
class CancellationTokenSource {
public:
    CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    // Once: runs the registered callbacks in order. A failing callback is logged; the rest still run.
    // Ignored (with a warning) after Dispose.
    void Cancel();
    // Drops the callbacks; tokens that were not cancelled never will be.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
