#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/async/TimeKind.h"
#include "engine/core/Engine.h"

namespace engine {

class Component;

namespace detail {
// The way from other threads to the main-thread queue; closed when the engine goes, after which
// late results are dropped instead of reaching a dead engine.
class MainThreadGate {
public:
    MainThreadGate(Engine& engine) : _engine(&engine), _mainThread(std::this_thread::get_id()) {}
    bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }
    bool Post(std::function<void()> work);
    void Close();

private:
    std::mutex _mutex;
    Engine* _engine;
    std::thread::id _mainThread;
};
}  // namespace detail

// Runs the async tasks' side of the frame: at the AsyncContinuations phase it ends due delays and
// yields, then resumes every continuation queued (those queued meanwhile too). Results from other
// threads come in through the engine's main-thread queue.
class TaskRunner : public EngineService {
public:
    explicit TaskRunner(Engine& engine);
    ~TaskRunner() override;

    static TaskRunner& Current();

    Task<void> Delay(float seconds, TimeKind clock, CancellationToken token);
    Task<void> Yield();
    // Cancelled when the component is removed (destroyed itself or with its object).
    CancellationToken DestroyToken(Component& component);

    // --- used by tasks ---
    void Schedule(std::coroutine_handle<> continuation);
    void TrackFrame(void* frame) { _frames.insert(frame); }
    void UntrackFrame(void* frame) { _frames.erase(frame); }
    const std::shared_ptr<detail::MainThreadGate>& gate() const { return _gate; }

private:
    struct Timer {
        std::shared_ptr<detail::TaskState<void>> state;
        TimeKind clock = TimeKind::Scaled;
        double start = 0.0;
        float seconds = 0.0f;
        int64_t frame = 0;
        CancellationToken token;
        int registration = 0;
    };

    void Pump();
    void RunTimers();
    double Now(TimeKind clock) const;

    Engine& _engine;
    std::shared_ptr<detail::MainThreadGate> _gate;
    std::vector<Timer> _timers;
    std::vector<std::coroutine_handle<>> _queue;
    std::unordered_set<void*> _frames;
    std::unordered_map<const Component*, CancellationTokenSource> _destroyTokens;
};

// The token cancelled when `component` is destroyed.
CancellationToken GetDestroyCancellationToken(Component& component);

}  // namespace engine
