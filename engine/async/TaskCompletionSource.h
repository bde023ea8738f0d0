#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/async/TaskRunner.h"

namespace engine {

// A task that some other code ends: a platform callback, a worker thread, an SDK stand-in. Make it on
// the main thread; end it from any thread. The first outcome wins. Ended on another thread, the outcome
// goes through the engine's main-thread queue, so awaiting code always resumes on the main thread.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _core(std::make_shared<Core>()) {
        _core->state = std::make_shared<detail::TaskState<T>>();
        _core->gate = TaskRunner::Current().gate();
    }

    Task<T> task() const { return Task<T>(_core->state); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        return Finish([value = std::move(value)](detail::TaskState<T>& state) mutable {
            state.value.emplace(std::move(value));
            state.Settle(TaskStatus::Completed);
        });
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() {
        return Finish([](detail::TaskState<T>& state) { state.Settle(TaskStatus::Completed); });
    }
    bool TrySetException(std::exception_ptr error) {
        return Finish([error](detail::TaskState<T>& state) { state.SettleFromException(error); });
    }
    bool TrySetCanceled() {
        return Finish([](detail::TaskState<T>& state) { state.Settle(TaskStatus::Cancelled); });
    }

private:
    struct Core {
        std::shared_ptr<detail::TaskState<T>> state;  // touched on the main thread only
        std::shared_ptr<detail::MainThreadGate> gate;
        std::atomic<bool> set{false};
    };

    template <class F>
    bool Finish(F settle) {
        if (_core->set.exchange(true)) return false;
        if (_core->gate->OnMainThread()) {
            settle(*_core->state);
            return true;
        }
        std::shared_ptr<Core> core = _core;
        // After the engine is gone there is nobody left to tell.
        return core->gate->Post([core, settle]() mutable { settle(*core->state); });
    }

    std::shared_ptr<Core> _core;
};

}  // namespace engine
