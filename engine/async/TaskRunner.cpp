/*
 * Resumes waiting coroutines on the main thread in the AsyncContinuations phase. Delay adds a
 * timer, Pump settles the due ones, settling hands their waiters to Schedule, and Pump then drains
 * that queue. It also keeps the set of tracked coroutine frames, so the destructor can free those
 * still suspended, and a cancellation source for each component that was asked for a destroy
 * token.
 */
#include "engine/async/TaskRunner.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

bool MainThreadGate::Post(std::function<void()> work) {
    // Held across the call into the engine too, so Close cannot return while another thread is
    // still posting.
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_engine) return false;
    _engine->mainThread().Post(std::move(work));
    return true;
}

void MainThreadGate::Close() {
    std::lock_guard<std::mutex> lock(_mutex);
    _engine = nullptr;
}

TaskRunner* TrackTaskFrame(void* frame) {
    Engine* engine = Engine::TryCurrent();
    // With no engine the frame goes untracked, and the null runner makes UntrackTaskFrame do
    // nothing.
    if (!engine) return nullptr;
    TaskRunner& runner = engine->Service<TaskRunner>();
    runner.TrackFrame(frame);
    return &runner;
}

void UntrackTaskFrame(TaskRunner* runner, void* frame) {
    if (runner) runner->UntrackFrame(frame);
}

}  // namespace detail

TaskRunner::TaskRunner(Engine& engine)
    : _engine(engine), _gate(std::make_shared<detail::MainThreadGate>(engine)) {
    engine.AddPhaseHook(FramePhase::AsyncContinuations, [this] { Pump(); });
    engine.AddComponentRemovalListener([this](Component& component) {
        auto it = _destroyTokens.find(&component);
        if (it == _destroyTokens.end()) return;
        CancellationTokenSource source = it->second;
        // Erased before Cancel, since cancellation callbacks may ask for tokens and change the
        // map.
        _destroyTokens.erase(it);
        source.Cancel();
    });
}

TaskRunner::~TaskRunner() {
    _gate->Close();
    _queue.clear();
    _timers.clear();
    // Frames still waiting will never be resumed: free them (their locals' destructors run).
    while (!_frames.empty()) {
        // Taken out first: destroying the frame runs its promise's destructor, which untracks it,
        // so the loop starts again from begin() each time.
        void* frame = *_frames.begin();
        _frames.erase(_frames.begin());
        std::coroutine_handle<>::from_address(frame).destroy();
    }
}

TaskRunner& TaskRunner::Current() {
    return Engine::Current().Service<TaskRunner>();
}

double TaskRunner::Now(TimeKind clock) const {
    return ClockNow(_engine.clock(), clock);
}

Task<void> TaskRunner::Delay(float seconds, TimeKind clock, CancellationToken token) {
    auto state = std::make_shared<detail::TaskState<void>>();
    if (token.IsCancellationRequested()) {
        state->Settle(TaskStatus::Cancelled);
        return Task<void>(state);
    }
    Timer timer;
    timer.state = state;
    timer.clock = clock;
    timer.start = Now(clock);
    timer.seconds = std::max(seconds, 0.0f);
    timer.frame = _engine.clock().frameCount();
    timer.token = token;
    // Weak, so a long-lived token does not keep a finished task's state alive.
    std::weak_ptr<detail::TaskState<void>> weak = state;
    timer.registration = token.Register([weak] {
        if (auto s = weak.lock()) s->Settle(TaskStatus::Cancelled);
    });
    _timers.push_back(std::move(timer));
    return Task<void>(state);
}

Task<void> TaskRunner::Yield() {
    // Zero seconds leaves the frame check in RunTimers to decide, so it ends in a later frame.
    return Delay(0.0f, TimeKind::Unscaled, {});
}

CancellationToken TaskRunner::DestroyToken(Component& component) {
    return _destroyTokens[&component].Token();
}

void TaskRunner::Schedule(std::coroutine_handle<> continuation) {
    _queue.push_back(continuation);
}

void TaskRunner::RunTimers() {
    const int64_t frame = _engine.clock().frameCount();
    const size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = _timers[i];
        if (timer.state->done()) continue;  // cancelled
        // A delay of 0.5 s begun in frame 10 at time 12 is skipped for the rest of frame 10
        // whatever the clock says, still waits at 12.4 and ends at 12.5.
        if (frame <= timer.frame || static_cast<float>(Now(timer.clock) - timer.start) < timer.seconds)
            continue;
        timer.token.Unregister(timer.registration);
        timer.state->Settle(TaskStatus::Completed);
    }
    _timers.erase(
        std::remove_if(_timers.begin(), _timers.end(), [](const Timer& t) { return t.state->done(); }),
        _timers.end());
}

void TaskRunner::Pump() {
    RunTimers();
    // Continuations queued while draining (a chain of awaits) run in this same pass.
    while (!_queue.empty()) {
        std::vector<std::coroutine_handle<>> batch;
        // Resumed code can call Schedule, so the loop walks a private batch while _queue grows. A
        // coroutine that yields again cannot keep this loop going, as its new timer is not looked
        // at until the next Pump.
        batch.swap(_queue);
        for (std::coroutine_handle<> continuation : batch)
            continuation.resume();
    }
}

CancellationToken GetDestroyCancellationToken(Component& component) {
    return TaskRunner::Current().DestroyToken(component);
}

}  // namespace engine
