/*
 * Checks how Task coroutines start, resume and end. Calling one runs it at once until it meets an
 * await that is not finished; from there it continues in the async pass of a frame, on the main
 * thread, even if the result came from a worker. A value, a cancellation or a fault passes from a
 * completion source, delay or inner task to whoever awaits it, while a fault that nobody awaits is
 * logged. The final tests cover the ties to a component's destruction, to routines and to the
 * engine's shutdown.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "AsyncHost.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskRunner.h"
#include "engine/core/Object.h"

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Task;
using engine::TaskCompletionSource;
using engine::TaskStatus;
using engine::TimeKind;

namespace {

class Tasks : public ::testing::Test, protected async_test::AsyncFixture {
protected:
    void SetUp() override { Boot(); }
};

struct DelayCase {
    const char* name;
    TimeKind clock;
    double timeScale;
    int expectedFrames;  // -1: not within 100
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskDelays : public ::testing::TestWithParam<DelayCase>, protected async_test::AsyncFixture {
protected:
    void SetUp() override { Boot(); }
};

TEST_P(TaskDelays, EndOnTheExpectedFrame) {
    const DelayCase& c = GetParam();
    engine->clock().SetTimeScale(c.timeScale);
    int64_t resumedAt = 0;
    auto body = [&]() -> Task<> {
        // The clock decides which time the half second is measured in; the other tests leave it
        // out or name the scaled clock.
        co_await Task<>::Delay(0.5f, c.clock);
        resumedAt = frame();
    };
    const int64_t start = frame();
    Task<> task = body();
    const int frames = StepUntil([&] { return resumedAt != 0; }, 100);
    EXPECT_EQ(frames, c.expectedFrames);
    // For the stopped scaled clock the result is -1: the task is still waiting and there is no
    // resume frame to check.
    if (frames > 0) {
        EXPECT_EQ(resumedAt, start + frames);
        EXPECT_EQ(task.status(), TaskStatus::Completed);
    }
}

// Half a second is 30 frames of 1/60 second. At half speed scaled time needs 60, and at scale 0 it
// never gets there, while the other two clocks still take 30.
INSTANTIATE_TEST_SUITE_P(Clocks, TaskDelays,
                         ::testing::Values(DelayCase{"scaled", TimeKind::Scaled, 1.0, 30},
                                           DelayCase{"scaled_half_speed", TimeKind::Scaled, 0.5, 60},
                                           DelayCase{"scaled_stopped", TimeKind::Scaled, 0.0, -1},
                                           DelayCase{"unscaled_stopped", TimeKind::Unscaled, 0.0, 30},
                                           DelayCase{"realtime_stopped", TimeKind::Realtime, 0.0, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tasks, RunSynchronouslyUntilTheFirstUnfinishedAwait) {
    auto immediate = []() -> Task<int> { co_return 7; };
    auto outer = [&]() -> Task<int> {
        // The inner task is already complete when awaited, so the outer one carries on without
        // suspending. Only the Yield leaves it Running, and the next frame completes it with 7 * 2
        // = 14.
        const int a = co_await immediate();
        co_await Task<>::Yield();
        co_return a * 2;
    };
    Task<int> task = outer();
    EXPECT_EQ(immediate().result(), 7);
    EXPECT_EQ(task.status(), TaskStatus::Running);
    Frames(1);
    EXPECT_EQ(task.result(), 14);
}

TEST_F(Tasks, ContinuationsResumeAtTheAsyncPassAfterRoutinesAndBeforeLateUpdate) {
    std::vector<std::string> seen;
    host->onUpdate = [&] { seen.push_back("Update"); };
    host->onLateUpdate = [&] { seen.push_back("LateUpdate"); };
    auto routine = [&]() -> engine::Routine {
        co_await nullptr;
        seen.push_back("routine");
    };
    auto task = [&]() -> Task<> {
        co_await Task<>::Yield();
        seen.push_back("task");
    };
    host->StartCoroutine(routine());
    task().Forget();
    Frames(1);
    // Both were started before the frame, so their places in the list come from the order of the
    // passes, not from the order in which they were started.
    EXPECT_EQ(seen, (std::vector<std::string>{"Update", "routine", "task", "LateUpdate"}));
}

TEST_F(Tasks, ResultFromAWorkerThreadResumesOnTheMainThread) {
    TaskCompletionSource<int> source;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id resumedOn;
    int value = 0;
    auto body = [&]() -> Task<> {
        value = co_await source.task();
        resumedOn = std::this_thread::get_id();
    };
    Task<> task = body();
    std::thread worker([&] { EXPECT_TRUE(source.TrySetResult(42)); });
    // Joining first makes sure the result is set before the checks. That value is still 0 then
    // proves the awaiting code was queued for the async pass and not run by the worker.
    worker.join();
    EXPECT_EQ(value, 0);                   // nothing ran on the worker
    EXPECT_FALSE(source.TrySetResult(1));  // the first outcome wins
    Frames(1);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(resumedOn, mainThread);
    EXPECT_EQ(task.status(), TaskStatus::Completed);
}

TEST_F(Tasks, CompletionOnTheMainThreadStillWaitsForTheAsyncPass) {
    TaskCompletionSource<> source;
    bool resumed = false;
    auto body = [&]() -> Task<> {
        co_await source.task();
        resumed = true;
    };
    body().Forget();
    source.TrySetResult();
    EXPECT_FALSE(resumed);  // never inline where the source was ended
    Frames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(Tasks, CancellationEndsTheTaskQuietly) {
    testing_support::LogCapture log;
    CancellationTokenSource source;
    bool after = false;
    auto body = [&](CancellationToken token) -> Task<> {
        co_await Task<>::Delay(10.0f, TimeKind::Scaled, token);
        after = true;
    };
    // The token is passed as a parameter, so the coroutine's frame keeps its own copy for the
    // length of the delay.
    Task<> task = body(source.Token());
    Frames(3);
    source.Cancel();
    Frames(1);
    EXPECT_EQ(task.status(), TaskStatus::Cancelled);
    EXPECT_FALSE(after);
    // A cancellation counts as a normal end: nothing is logged, although nobody awaits the task.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Tasks, AlreadyCancelledTokenCancelsADelayAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    Task<> delay = Task<>::Delay(1.0f, TimeKind::Scaled, source.Token());
    // No frame is stepped: the delay looks at the token when it is created and never starts to
    // wait.
    EXPECT_EQ(delay.status(), TaskStatus::Cancelled);
}

TEST_F(Tasks, DisposedSourceNeverCancelsItsTokens) {
    testing_support::LogCapture log;
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    int called = 0;
    token.Register([&] { ++called; });
    // Disposing cuts the source off from its tokens. The Cancel that follows neither sets the
    // token nor runs the registered callback, and the sequence leaves a single warning in the log.
    source.Dispose();
    source.Cancel();
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_FALSE(token.CanBeCanceled());
    EXPECT_EQ(called, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(Tasks, FaultIsLoggedAndNeverEscapesIntoTheFrame) {
    testing_support::LogCapture log;
    auto body = []() -> Task<> {
        co_await Task<>::Yield();
        throw std::runtime_error("the ticket machine jammed");
    };
    Task<> task = body();
    // The exception is stored in the task as its fault and must not pass through the engine's
    // frame loop, where it would break off the work of other objects.
    EXPECT_NO_THROW(Frames(2));
    EXPECT_EQ(task.status(), TaskStatus::Faulted);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("the ticket machine jammed"));
}

TEST_F(Tasks, AwaitedFaultReachesTheAwaiterInsteadOfTheLog) {
    testing_support::LogCapture log;
    std::string caught;
    auto inner = []() -> Task<int> {
        co_await Task<>::Yield();
        throw std::runtime_error("no change");
    };
    auto outer = [&]() -> Task<> {
        try {
            // Awaiting hands the fault over to this coroutine. As it is caught here, the outer
            // task completes normally and no error is logged.
            co_await inner();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    Task<> task = outer();
    Frames(2);
    EXPECT_EQ(caught, "no change");
    EXPECT_EQ(task.status(), TaskStatus::Completed);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(Tasks, AwaitingACancelledTaskCancelsTheAwaiter) {
    TaskCompletionSource<int> source;
    // When the awaited task is cancelled there is no value to add 1 to, so the body ends at the
    // await and its own task becomes cancelled with an empty result.
    auto body = [&]() -> Task<int> { co_return co_await source.task() + 1; };
    Task<int> task = body();
    source.TrySetCanceled();
    Frames(1);
    EXPECT_EQ(task.status(), TaskStatus::Cancelled);
    EXPECT_FALSE(task.result().has_value());
}

TEST_F(Tasks, ForgottenTaskRunsToItsEnd) {
    int step = 0;
    auto body = [&]() -> Task<> {
        step = 1;
        co_await Task<>::Delay(0.1f);
        step = 2;
    };
    // The returned Task is a temporary that is gone after this line, so the coroutine must not
    // depend on it to reach its end. The delay of 0.1 seconds is 6 frames, within the 10 stepped.
    body().Forget();
    Frames(10);
    EXPECT_EQ(step, 2);
}

TEST_F(Tasks, WhenAllWaitsForEveryTask) {
    auto after = [](float seconds, int value) -> Task<int> {
        co_await Task<>::Delay(seconds);
        co_return value;
    };
    // The second task ends first, after 3 frames against 12, yet the results keep the order of the
    // input: {1, 2}. After 6 frames one task is still waiting, so the whole is still Running.
    Task<std::vector<int>> all = Task<>::WhenAll(std::vector<Task<int>>{after(0.2f, 1), after(0.05f, 2)});
    Frames(6);
    EXPECT_EQ(all.status(), TaskStatus::Running);
    Frames(10);
    EXPECT_EQ(all.result(), (std::vector<int>{1, 2}));
}

TEST_F(Tasks, WhenAllFaultsWithTheFirstFaultAfterAllEnded) {
    testing_support::LogCapture log;
    bool slowEnded = false;
    auto slow = [&]() -> Task<> {
        co_await Task<>::Delay(0.2f);
        slowEnded = true;
    };
    auto failing = []() -> Task<> {
        co_await Task<>::Yield();
        throw std::runtime_error("gate stuck");
    };
    Task<> all = Task<>::WhenAll({slow(), failing()});
    Frames(3);
    // The failing task has ended by now, but the slow one needs 12 frames. The fault is held back
    // until both are over.
    EXPECT_EQ(all.status(), TaskStatus::Running);
    Frames(20);
    EXPECT_TRUE(slowEnded);
    EXPECT_EQ(all.status(), TaskStatus::Faulted);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // once, by the unobserved when-all
}

TEST_F(Tasks, DestroyTokenCancelsWhenTheComponentGoes) {
    bool after = false;
    auto body = [&](CancellationToken token) -> Task<> {
        co_await Task<>::Delay(5.0f, TimeKind::Scaled, token);
        after = true;
    };
    Task<> task = body(engine::GetDestroyCancellationToken(*host));
    host->gameObject()->SetActive(false);  // deactivation does not cancel
    Frames(2);
    EXPECT_EQ(task.status(), TaskStatus::Running);
    // Destruction, unlike the deactivation above, cancels the token. Of the 5 second delay only a
    // few frames have passed, so the task's end cannot come from the delay running out.
    engine::Object::Destroy(host->gameObject());
    Frames(2);
    EXPECT_EQ(task.status(), TaskStatus::Cancelled);
    EXPECT_FALSE(after);
}

TEST_F(Tasks, EngineRoutineAwaitsATaskAndGetsItsValue) {
    TaskCompletionSource<std::string> source;
    std::string got;
    // The co_await yields the task's value inside a Routine too, so routines and tasks can be
    // mixed without a callback between them.
    auto body = [&]() -> engine::Routine { got = co_await source.task(); };
    host->StartCoroutine(body());
    Frames(2);
    source.TrySetResult("opened");
    Frames(1);
    EXPECT_EQ(got, "opened");
}

TEST_F(Tasks, EngineShutdownFreesWaitingTasks) {
    int alive = 0;
    struct Guard {
        explicit Guard(int& n) : n(n) { ++n; }
        ~Guard() { --n; }
        int& n;
    };
    TaskCompletionSource<> never;
    auto body = [&]() -> Task<> {
        Guard guard(alive);
        co_await never.task();
    };
    // The test still holds this Task when the engine goes. The waiting coroutine and its guard
    // must be freed all the same, so their lifetime hangs on the engine and not on the handle.
    Task<> task = body();
    EXPECT_EQ(alive, 1);
    engine.reset();
    EXPECT_EQ(alive, 0);
    // A late result from elsewhere finds no engine and is dropped.
    std::thread late([&] { EXPECT_FALSE(never.TrySetResult()); });
    late.join();
}

}  // namespace
