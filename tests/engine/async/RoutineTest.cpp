/*
 * Pins down on which frame, and at which point within it, a routine resumes after each kind of
 * wait, and what ends it early. StartCoroutine runs a body at once up to its first wait; the tests
 * then step frames by hand and compare frame numbers, counters or recorded strings. Expected
 * counts rest on frames of 1/60 second unless a test passes another length. The bodies are mostly
 * lambdas that capture by reference, and a lambda coroutine reads its captures through the closure
 * object, so the closure is kept in a local variable for as long as the routine may run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "AsyncHost.h"
#include "engine/async/Routine.h"
#include "engine/async/Waits.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

using async_test::Host;
using engine::Routine;
using engine::RoutineHandle;

namespace {

class Routines : public ::testing::Test, protected async_test::AsyncFixture {
protected:
    void SetUp() override { Boot(); }
};

// Counts up while alive, so a test can see a stopped routine's locals were destroyed.
struct Alive {
    explicit Alive(int& count) : count(count) { ++count; }
    ~Alive() { --count; }
    // Refers to a counter in the test, which has to outlive the routine, since the destructor
    // writes to it when the coroutine's frame is destroyed.
    int& count;
};

// The wait is taken by value so that the coroutine's frame holds its own copy; a reference to the
// temporary passed by the caller would dangle after the first suspension. resumedAt stays 0 until
// the wait is over, and the tests read 0 as "not yet resumed".
template <class W>
Routine WaitOnce(W wait, int64_t& resumedAt, engine::Engine& engine) {
    co_await wait;
    resumedAt = engine.clock().frameCount();
}

struct TimedCase {
    const char* name;
    int kind;  // 0 scaled, 1 unscaled, 2 realtime
    float seconds;
    // Only scaled waits should feel this. The unscaled and realtime cases run at 0.5 and 0.0 to
    // show that they still take 30 frames.
    double timeScale;
    int expectedFrames;  // frames stepped until it resumes; -1: not within 200
};

void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineTiming : public ::testing::TestWithParam<TimedCase>, protected async_test::AsyncFixture {
protected:
    void SetUp() override { Boot(); }
};

TEST_P(RoutineTiming, ResumesOnTheExpectedFrameAt60Fps) {
    const TimedCase& c = GetParam();
    // Set before the routine starts, so the whole wait runs at this scale.
    engine->clock().SetTimeScale(c.timeScale);
    int64_t resumedAt = 0;
    const int64_t started = frame();
    if (c.kind == 0) host->StartCoroutine(WaitOnce(engine::WaitForSeconds(c.seconds), resumedAt, *engine));
    if (c.kind == 1)
        host->StartCoroutine(WaitOnce(engine::WaitForUnscaledSeconds(c.seconds), resumedAt, *engine));
    if (c.kind == 2)
        host->StartCoroutine(WaitOnce(engine::WaitForSecondsRealtime(c.seconds), resumedAt, *engine));
    const int stepped = StepUntil([&] { return resumedAt != 0; }, 200);
    EXPECT_EQ(stepped, c.expectedFrames) << c.name;
    // A case that expects -1 has no resume frame to compare, and resumedAt is still 0 there.
    if (stepped > 0) {
        EXPECT_EQ(resumedAt, started + stepped);
    }
}

// Half a second is 30 frames of 1/60 second, or 60 when each frame adds only half of that to
// scaled time. 0.017 is just above 1/60 (about 0.0167), so it needs a second frame. 0.1 and 1/60
// have no exact float value, yet the rounding must not cost an extra frame: they take 6 and 1.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineTiming,
                         ::testing::Values(TimedCase{"half_second", 0, 0.5f, 1.0, 30},
                                           TimedCase{"tenth", 0, 0.1f, 1.0, 6},
                                           TimedCase{"one_frame_of_time", 0, 1.0f / 60.0f, 1.0, 1},
                                           TimedCase{"a_bit_over_a_frame", 0, 0.017f, 1.0, 2},
                                           TimedCase{"zero_is_next_frame", 0, 0.0f, 1.0, 1},
                                           TimedCase{"negative_is_next_frame", 0, -1.0f, 1.0, 1},
                                           TimedCase{"scaled_at_half_speed", 0, 0.5f, 0.5, 60},
                                           TimedCase{"scaled_stands_still_at_scale_0", 0, 0.5f, 0.0, -1},
                                           TimedCase{"unscaled_at_half_speed", 1, 0.5f, 0.5, 30},
                                           TimedCase{"unscaled_at_scale_0", 1, 0.5f, 0.0, 30},
                                           TimedCase{"realtime_at_scale_0", 2, 0.5f, 0.0, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, FirstStepRunsSynchronouslyUpToTheFirstWait) {
    int step = 0;
    auto body = [&]() -> Routine {
        step = 1;
        // Awaiting nullptr waits for the next frame, just as NextFrame does below.
        co_await nullptr;
        step = 2;
        co_await engine::NextFrame{};
        step = 3;
    };
    host->StartCoroutine(body());
    EXPECT_EQ(step, 1);
    Frames(1);
    EXPECT_EQ(step, 2);
    Frames(1);
    EXPECT_EQ(step, 3);
}

TEST_F(Routines, WaitStartedDuringUpdateNeverResumesInThatFrame) {
    int64_t resumedAt = 0;
    int64_t startedAt = 0;
    host->onUpdate = [&] {
        // Update runs again in the second frame. Without this guard it would start another routine
        // and overwrite startedAt, which the last check relies on.
        if (startedAt) return;
        startedAt = frame();
        host->StartCoroutine(WaitOnce(engine::WaitForSeconds(0.0f), resumedAt, *engine));
    };
    Frames(1);
    EXPECT_EQ(resumedAt, 0);  // the routine pass of the same frame came after Update
    Frames(1);
    EXPECT_EQ(resumedAt, startedAt + 1);
}

TEST_F(Routines, CachedWaitIsSharedByRoutinesAndLoops) {
    // One wait object is awaited by two routines whose waits overlap, so it can hold only the
    // duration. Progress kept inside it would let one routine disturb the other.
    static const engine::WaitForSeconds cached(0.5f);
    std::vector<int64_t> a, b;
    auto loop = [&](std::vector<int64_t>& out) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await cached;
            out.push_back(frame());
        }
    };
    const int64_t start = frame();
    host->StartCoroutine(loop(a));
    Frames(10);
    host->StartCoroutine(loop(b));
    Frames(100);
    EXPECT_EQ(a, (std::vector<int64_t>{start + 30, start + 60, start + 90}));
    // b starts 10 frames after a, and each wait takes 30 frames, so its times are 40, 70 and 100
    // against 30, 60 and 90 for a. The 110 frames stepped cover them all.
    EXPECT_EQ(b, (std::vector<int64_t>{start + 40, start + 70, start + 100}));
}

TEST_F(Routines, RealtimeWaitFollowsRealtimeJumps) {
    int64_t realtimeAt = 0, scaledAt = 0;
    host->StartCoroutine(WaitOnce(engine::WaitForSecondsRealtime(5.0f), realtimeAt, *engine));
    host->StartCoroutine(WaitOnce(engine::WaitForSeconds(5.0f), scaledAt, *engine));
    // The jump moves realtime past the 5 seconds being waited for but leaves scaled time alone, so
    // after one more frame only the realtime wait is over.
    engine->clock().AdvanceRealtime(10.0);  // time spent in the background
    Frames(1);
    EXPECT_EQ(realtimeAt, frame());
    EXPECT_EQ(scaledAt, 0);
}

TEST_F(Routines, FixedUpdateWaitResumesAfterThePhysicsStep) {
    std::vector<std::string> seen;
    host->onFixedUpdate = [&] { seen.push_back("fixed"); };
    engine->AddPhaseHook(engine::FramePhase::PhysicsStep, [&] { seen.push_back("physics"); });
    auto body = [&]() -> Routine {
        co_await engine::WaitForFixedUpdate{};
        // Records whether the resume still falls inside the fixed step, which the order of the
        // entries alone would not show.
        seen.push_back(engine->clock().inFixedStep() ? "resumed in step" : "resumed outside");
    };
    host->StartCoroutine(body());
    // A frame of 0.02 seconds yields exactly one fixed step here; with more, "fixed" and "physics"
    // would appear again.
    Frames(1, 0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"fixed", "physics", "resumed in step"}));
}

TEST_F(Routines, FixedUpdateWaitFromFixedUpdateResumesInThatStep) {
    int64_t startedStep = 0, resumedStep = 0;
    auto body = [&]() -> Routine {
        startedStep = engine->clock().fixedStepCount();
        co_await engine::WaitForFixedUpdate{};
        resumedStep = engine->clock().fixedStepCount();
        co_await engine::WaitForFixedUpdate{};
        resumedStep = engine->clock().fixedStepCount();
    };
    host->onFixedUpdate = [&] {
        // startedStep is set in the routine's first step, which runs inside StartCoroutine, so
        // later fixed updates do not start a second routine.
        if (!startedStep) host->StartCoroutine(body());
    };
    Frames(1, 0.02);
    // The first wait begins during FixedUpdate, and waiting routines are resumed later in that
    // same step. The second wait begins at that resume, after the point has passed, so it lasts
    // until the following step.
    EXPECT_EQ(resumedStep, startedStep);
    Frames(1, 0.02);
    EXPECT_EQ(resumedStep, startedStep + 1);
}

TEST_F(Routines, FixedUpdateWaitStandsStillWhileNoStepRuns) {
    // With scaled time standing still no fixed step comes due, so this wait has nothing to end it,
    // however many frames pass.
    engine->clock().SetTimeScale(0.0);
    int64_t resumedAt = 0;
    host->StartCoroutine(WaitOnce(engine::WaitForFixedUpdate{}, resumedAt, *engine));
    Frames(20);
    EXPECT_EQ(resumedAt, 0);
    engine->clock().SetTimeScale(1.0);
    // Two frames add up to about 0.033 seconds, more than the 0.02 that produced a step in the
    // tests above. A single frame of 1/60 second could fall short.
    Frames(2);
    EXPECT_NE(resumedAt, 0);
}

TEST_F(Routines, EndOfFrameWaitResumesAfterLateUpdateEachFrame) {
    std::vector<std::string> seen;
    host->onLateUpdate = [&] { seen.push_back("late" + std::to_string(frame())); };
    auto body = [&]() -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await engine::WaitForEndOfFrame{};
            seen.push_back("end" + std::to_string(frame()));
        }
    };
    host->StartCoroutine(body());
    Frames(2);
    // After two frames frame() is the number of the second, so the first is one less.
    const std::string f1 = std::to_string(frame() - 1), f2 = std::to_string(frame());
    EXPECT_EQ(seen, (std::vector<std::string>{"late" + f1, "end" + f1, "late" + f2, "end" + f2}));
}

TEST_F(Routines, PredicateWaitsAreCheckedAtOnceThenEachPass) {
    bool open = true;
    int step = 0;
    auto body = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return open; });
        step = 1;  // already true: no suspension
        co_await engine::WaitWhile([&] { return open; });
        step = 2;
    };
    host->StartCoroutine(body());
    // Reached without stepping a frame: the first condition already held, so the routine ran
    // straight through to WaitWhile.
    EXPECT_EQ(step, 1);
    Frames(3);
    EXPECT_EQ(step, 1);
    open = false;
    Frames(1);
    EXPECT_EQ(step, 2);
}

TEST_F(Routines, NestedRoutineRunsInsideTheCallerAndResumesIt) {
    std::vector<std::string> seen;
    auto child = [&]() -> Routine {
        seen.push_back("child start");
        co_await nullptr;
        seen.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        seen.push_back("parent start");
        // Awaiting a Routine directly runs the child's first step inside the parent's, so both
        // start entries are there before any frame is stepped.
        co_await child();
        seen.push_back("parent after child " + std::to_string(frame()));
    };
    host->StartCoroutine(parent());
    EXPECT_EQ(seen, (std::vector<std::string>{"parent start", "child start"}));
    Frames(1);
    // The parent goes on in the frame in which the child ends, with no frame lost in between.
    EXPECT_EQ(seen.back(), "parent after child " + std::to_string(frame()));
}

TEST_F(Routines, AwaitingAStartedRoutineResumesWhenItEnds) {
    int64_t childEnded = 0, parentResumed = 0;
    auto child = [&]() -> Routine {
        co_await engine::WaitForSeconds(0.1f);
        childEnded = frame();
    };
    auto parent = [&]() -> Routine {
        // Here the child is a routine of its own, started on the host, and the parent waits on its
        // handle. It too resumes in the frame in which the child ends.
        co_await host->StartCoroutine(child());
        parentResumed = frame();
    };
    host->StartCoroutine(parent());
    Frames(10);
    EXPECT_NE(childEnded, 0);
    EXPECT_EQ(parentResumed, childEnded);
}

TEST_F(Routines, ExceptionOfANestedRoutineReachesItsCaller) {
    std::string caught;
    auto child = [&]() -> Routine {
        // Makes the throw happen in a resumed step, when StartCoroutine has long returned. The
        // exception must still come out of the parent's co_await.
        co_await nullptr;
        throw std::runtime_error("fell off the ride");
    };
    auto parent = [&]() -> Routine {
        try {
            co_await child();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    host->StartCoroutine(parent());
    Frames(1);
    EXPECT_EQ(caught, "fell off the ride");
}

TEST_F(Routines, UncaughtExceptionEndsTheRoutineAndIsLogged) {
    testing_support::LogCapture log;
    bool after = false;
    auto body = [&]() -> Routine {
        co_await nullptr;
        throw std::runtime_error("boom");
        after = true;
    };
    RoutineHandle handle = host->StartCoroutine(body());
    Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(after);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("host"));
}

TEST_F(Routines, ExceptionInTheFirstStepIsLoggedNotThrownToTheStarter) {
    testing_support::LogCapture log;
    auto body = []() -> Routine {
        throw std::runtime_error("broken at once");
        // Never reached, but its presence makes the lambda a coroutine. Without it, body() would
        // be an ordinary call that throws before StartCoroutine is even entered.
        co_return;
    };
    RoutineHandle handle;
    EXPECT_NO_THROW(handle = host->StartCoroutine(body()));
    // The handle is set although the routine is already over, unlike the empty handle returned
    // when a start is refused.
    EXPECT_TRUE(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Contains("broken at once"));
}

// Uses the fixture as a plain object because the scene files have to be written before Boot.
TEST(RoutineSceneLoad, AwaitsTheLoadOperation) {
    async_test::AsyncFixture f;
    auto& assets = f.assets;
    assets.Write("scenes/build.json", R"({"scenes": ["first", "second"]})");
    assets.Write("scenes/first.json", R"({"objects": []})");
    assets.Write("scenes/second.json", R"({"objects": [{"id": 1, "name": "Gate"}]})");
    f.Boot();
    auto& engine = f.engine;
    // The load replaces the active scene. The host must outlive it, because a routine ends with
    // its object and this one would never get to see the load finish.
    engine::Object::DontDestroyOnLoad(f.host->gameObject());
    bool loaded = false;
    float progressSeen = -1.0f;
    auto body = [&]() -> Routine {
        // Index 1 is the second entry of the list in build.json, so this loads "second".
        auto operation = engine->scenes().LoadSceneAsync(1);
        co_await nullptr;
        progressSeen = operation->progress();
        co_await operation;
        loaded = operation->isDone();
    };
    f.host->StartCoroutine(body());
    const int frames = f.StepUntil([&] { return loaded; }, 20);
    EXPECT_GT(frames, 1);
    EXPECT_GE(progressSeen, 0.0f);
    EXPECT_LT(progressSeen, 1.0f);
    EXPECT_EQ(engine->scenes().activeScene().buildIndex, 1);
}

// --- stopping ---

TEST_F(Routines, StopEndsTheRoutineAndDestroysItsLocals) {
    int alive = 0;
    bool after = false;
    auto body = [&]() -> Routine {
        Alive guard(alive);
        co_await engine::WaitForSeconds(1.0f);
        after = true;
    };
    RoutineHandle handle = host->StartCoroutine(body());
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(alive, 1);
    host->StopCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(alive, 0);
    // 120 frames are two seconds, well past the one-second wait, so a routine that had survived
    // the stop would have set after.
    Frames(120);
    EXPECT_FALSE(after);
}

TEST_F(Routines, StoppedFromInsideItsOwnStepFinishesThatStep) {
    std::vector<std::string> seen;
    // Declared ahead of the body so that the lambda can capture it. It is assigned when
    // StartCoroutine returns, so the body must suspend once before reading it.
    RoutineHandle self;
    auto body = [&]() -> Routine {
        co_await nullptr;
        host->StopAllCoroutines();  // as a helper it calls might
        // The handle reports the routine as stopped at once, although its current step is still
        // running and is allowed to finish.
        seen.push_back(self.IsRunning() ? "still running" : "rest of the step");
        co_await engine::WaitUntil([] { return true; });  // even a wait that is already over ends it
        seen.push_back("after the wait");
    };
    self = host->StartCoroutine(body());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"rest of the step"}));
    EXPECT_FALSE(self.IsRunning());
    Frames(3);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Routines, StopReachesNestedRoutines) {
    int alive = 0;
    bool childResumed = false;
    auto child = [&]() -> Routine {
        Alive guard(alive);
        co_await nullptr;
        childResumed = true;
    };
    auto parent = [&]() -> Routine {
        Alive guard(alive);
        co_await child();
    };
    RoutineHandle handle = host->StartCoroutine(parent());
    // One guard lives in the parent and one in the child it awaits. Stopping the parent has to
    // destroy both frames, which brings the count back to 0.
    EXPECT_EQ(alive, 2);
    host->StopCoroutine(handle);
    EXPECT_EQ(alive, 0);
    Frames(2);
    EXPECT_FALSE(childResumed);
}

TEST_F(Routines, StopAllAndStopByHandleTouchOnlyTheirOwnComponent) {
    Host* other = Make("other");
    auto forever = []() -> Routine {
        while (true)
            co_await nullptr;
    };
    RoutineHandle mine1 = host->StartCoroutine(forever());
    RoutineHandle mine2 = host->StartCoroutine(forever());
    RoutineHandle theirs = other->StartCoroutine(forever());
    // The handle belongs to a routine of another component, so this call leaves it alone.
    host->StopCoroutine(theirs);
    EXPECT_TRUE(theirs.IsRunning());
    host->StopAllCoroutines();
    EXPECT_FALSE(mine1.IsRunning());
    EXPECT_FALSE(mine2.IsRunning());
    EXPECT_TRUE(theirs.IsRunning());
}

// --- lifetime ---

struct LifetimeCase {
    const char* name;
    std::function<void(Host&, engine::GameObject& parent)> act;
    // Whether act must end the routine for good. When false, the routine is expected to keep
    // resuming once a frame.
    bool ends;
};

void PrintTo(const LifetimeCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineLifetime : public ::testing::TestWithParam<LifetimeCase>, protected async_test::AsyncFixture {
protected:
    void SetUp() override { Boot(); }
};

TEST_P(RoutineLifetime, EndsWithItsObjectNotWithItsComponent) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    Host* owner = Make("child", parent);
    int resumes = 0;
    auto body = [&]() -> Routine {
        while (true) {
            co_await nullptr;
            ++resumes;
        }
    };
    RoutineHandle handle = owner->StartCoroutine(body());
    // Some cases destroy the component, after which the raw owner pointer must not be used. The
    // handle gives null then, and the reactivation below is skipped.
    const engine::Handle<Host> ownerHandle(owner);
    Frames(1);
    GetParam().act(*owner, *parent);
    Frames(1);
    EXPECT_EQ(handle.IsRunning(), !GetParam().ends);
    // Coming back does not bring a stopped routine back.
    parent->SetActive(true);
    if (Host* alive = ownerHandle.get()) {
        alive->gameObject()->SetActive(true);
        alive->SetEnabled(true);
    }
    // Counted from here so that resumes from before or during the act do not matter. Over the next
    // two frames a live routine adds 2 and an ended one adds 0.
    const int before = resumes;
    Frames(2);
    EXPECT_EQ(resumes - before, GetParam().ends ? 0 : 2);
}

// Disabling the component is the one case that leaves the routine running. Deactivating the object
// or its parent, and destroying the component or the object, end it.
INSTANTIATE_TEST_SUITE_P(
    Lifetime, RoutineLifetime,
    ::testing::Values(
        LifetimeCase{"component_disabled", [](Host& h, engine::GameObject&) { h.SetEnabled(false); }, false},
        LifetimeCase{"object_deactivated",
                     [](Host& h, engine::GameObject&) { h.gameObject()->SetActive(false); }, true},
        LifetimeCase{"parent_deactivated", [](Host&, engine::GameObject& p) { p.SetActive(false); }, true},
        LifetimeCase{"component_destroyed", [](Host& h, engine::GameObject&) { engine::Object::Destroy(&h); },
                     true},
        LifetimeCase{"object_destroyed",
                     [](Host& h, engine::GameObject&) { engine::Object::Destroy(h.gameObject()); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, DestroyedObjectsRoutineRunsUntilTheEndOfThatFrame) {
    int resumes = 0;
    auto body = [&]() -> Routine {
        while (true) {
            co_await nullptr;
            ++resumes;
        }
    };
    RoutineHandle handle = host->StartCoroutine(body());
    // Update comes before the routine pass, so the object is already marked for destruction when
    // the routine resumes for the first and last time.
    host->onUpdate = [&] { engine::Object::Destroy(host->gameObject()); };
    Frames(1);
    EXPECT_EQ(resumes, 1);  // destroy is deferred: the object works until the frame's end
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, RoutineDeactivatingItsOwnObjectFinishesItsStep) {
    std::vector<std::string> seen;
    auto body = [&]() -> Routine {
        co_await nullptr;
        // Ends the routine from within, much as StopAllCoroutines does: the current step runs on
        // to its next wait and does not come back from it.
        host->gameObject()->SetActive(false);
        seen.push_back("rest of the step");
        co_await nullptr;
        seen.push_back("never");
    };
    host->StartCoroutine(body());
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"rest of the step"}));
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    testing_support::LogCapture log;
    host->gameObject()->SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        // Makes the lambda a coroutine, so calling body() only creates the routine. ran stays
        // false because the refused start never runs its first step.
        co_return;
    };
    RoutineHandle handle = host->StartCoroutine(body());
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Routines, EngineShutdownFreesWaitingRoutines) {
    int alive = 0;
    auto body = [&]() -> Routine {
        Alive guard(alive);
        co_await engine::WaitForSeconds(100.0f);
    };
    host->StartCoroutine(body());
    EXPECT_EQ(alive, 1);
    // The wait has most of its 100 seconds left, so the guard can only be released by the engine
    // destroying the suspended coroutine.
    engine.reset();
    EXPECT_EQ(alive, 0);
}

}  // namespace
