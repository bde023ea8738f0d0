/*
 * Checks the engine-wide coroutine scheduler, which runs beside the coroutines that components
 * start themselves. A routine runs to its first wait as soon as it is handed over, and then
 * resumes in the segment of the frame it was given: physics step, update or late update. The
 * returned handle tells whether it still runs and can kill it or tie it to an object's lifetime.
 * The tests cover the order within a frame, waits in scaled time and physics steps, and each way a
 * routine can end.
 */
#include <gtest/gtest.h>

#include "AsyncHost.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/FrameScheduler.h"
#include "engine/async/Routine.h"
#include "engine/async/Waits.h"
#include "engine/core/Object.h"

using engine::FrameScheduler;
using engine::Routine;
using engine::RoutineHandle;
using engine::Segment;

namespace {

class SecondScheduler : public ::testing::Test, protected async_test::AsyncFixture {
protected:
    void SetUp() override { Boot(); }
    FrameScheduler& scheduler() { return engine->Service<FrameScheduler>(); }

    // Never ends by itself, so it stops only when killed or when its owner goes. The counter is
    // held by reference and must outlive the routine.
    Routine Forever(int& resumes) {
        while (true) {
            co_await nullptr;
            ++resumes;
        }
    }
};

TEST_F(SecondScheduler, SegmentsRunAtTheirPointOfTheFrame) {
    std::vector<std::string> seen;
    host->onUpdate = [&] { seen.push_back("Update"); };
    host->onLateUpdate = [&] { seen.push_back("LateUpdate"); };
    host->onFixedUpdate = [&] { seen.push_back("FixedUpdate"); };
    engine->AddPhaseHook(engine::FramePhase::PhysicsStep, [&] { seen.push_back("physics"); });
    // The lambda is kept in a variable because a coroutine reads its captures through the closure;
    // a temporary one would be gone by the first resume.
    auto engineRoutine = [&]() -> Routine {
        co_await nullptr;
        seen.push_back("engine routine");
    };
    auto in = [&](const char* name) -> Routine {
        co_await nullptr;
        seen.push_back(name);
    };
    // Started in a different order from the one expected, so the result can only come from the
    // segments.
    scheduler().Run(in("late segment"), Segment::LateUpdate);
    scheduler().Run(in("frame segment"), Segment::Update);
    scheduler().Run(in("physics segment"), Segment::PhysicsStep);
    host->StartCoroutine(engineRoutine());
    // One frame of 0.02 s holds exactly one physics step, so every entry appears once.
    Frames(1, 0.02);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"FixedUpdate", "physics segment", "physics", "Update",
                                        "engine routine", "frame segment", "LateUpdate", "late segment"}));
}

TEST_F(SecondScheduler, FirstStepIsSynchronousAndHandleTellsWhetherItRuns) {
    int step = 0;
    auto body = [&]() -> Routine {
        step = 1;
        co_await engine::WaitForSeconds(0.1f);
        step = 2;
    };
    // Run() returns only after the body has reached its first wait, so step is already 1.
    RoutineHandle handle = scheduler().Run(body());
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(handle.IsRunning());
    Frames(5);
    EXPECT_EQ(step, 1);
    Frames(1);  // 6 frames of 1/60 s
    EXPECT_EQ(step, 2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SecondScheduler, ScaledSecondsStandStillAtTimeScale0) {
    engine->clock().SetTimeScale(0.0);
    bool done = false;
    auto body = [&]() -> Routine {
        co_await engine::WaitForSeconds(0.1f);
        done = true;
    };
    scheduler().Run(body());
    // A full second of unscaled frames adds nothing to the 0.1 s wait; all 6 frames are still
    // needed once the scale is back at 1.
    Frames(60);
    EXPECT_FALSE(done);
    engine->clock().SetTimeScale(1.0);
    Frames(6);
    EXPECT_TRUE(done);
}

struct StepCase {
    const char* name;
    Segment segment;
    int steps;
    int expectedFrames;  // frames of 0.02 s (one physics step each) until it resumes
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsStepWaits : public ::testing::TestWithParam<StepCase>, protected async_test::AsyncFixture {
protected:
    void SetUp() override { Boot(); }
};

TEST_P(PhysicsStepWaits, ResumeAfterTheGivenNumberOfSteps) {
    const StepCase& c = GetParam();
    // -1 marks a routine that has not resumed yet, which the loop below waits on; a step count is
    // never negative.
    int64_t startStep = 0, resumedStep = -1;
    auto body = [&]() -> Routine {
        startStep = engine->clock().fixedStepCount();
        co_await engine::WaitForPhysicsSteps(c.steps);
        resumedStep = engine->clock().fixedStepCount();
    };
    // startStep is read within this call, before any frame is stepped, so the difference counts
    // every step since the start.
    engine->Service<FrameScheduler>().Run(body(), c.segment);
    const int frames = StepUntil([&] { return resumedStep >= 0; }, 20, 0.02);
    EXPECT_EQ(frames, c.expectedFrames);
    // Holds in both segments: with one step per frame, the update segment sees the fifth step in
    // the fifth frame.
    EXPECT_EQ(resumedStep - startStep, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Steps, PhysicsStepWaits,
                         ::testing::Values(StepCase{"one_in_physics_segment", Segment::PhysicsStep, 1, 1},
                                           StepCase{"four_in_physics_segment", Segment::PhysicsStep, 4, 4},
                                           StepCase{"five_in_frame_segment", Segment::Update, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondScheduler, NextFrameInThePhysicsSegmentIsTheNextStep) {
    std::vector<int64_t> steps;
    auto body = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await nullptr;
            steps.push_back(engine->clock().fixedStepCount());
        }
    };
    const int64_t start = engine->clock().fixedStepCount();
    scheduler().Run(body(), Segment::PhysicsStep);
    // 0.05 s holds two steps of 0.02 s with 0.01 s left over, so a wait for the next frame resumes
    // twice within one frame.
    Frames(1, 0.05);  // two steps in one frame
    EXPECT_EQ(steps, (std::vector<int64_t>{start + 1, start + 2}));
    engine->clock().SetTimeScale(0.0);
    // The third wait is still pending, as it depends on steps and not on frames.
    Frames(5, 0.05);  // no steps, no resumes
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(SecondScheduler, KillByHandleAndByTag) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = scheduler().Run(Forever(a), Segment::Update, "npc");
    RoutineHandle hb = scheduler().Run(Forever(b), Segment::LateUpdate, "npc");
    RoutineHandle hc = scheduler().Run(Forever(c), Segment::Update, "car");
    Frames(1);
    EXPECT_TRUE(scheduler().Kill(hc));
    EXPECT_FALSE(scheduler().Kill(hc));  // already ended
    // A tag reaches across segments: one of the two routines runs in Update, the other in
    // LateUpdate. The return value is the number ended.
    EXPECT_EQ(scheduler().Kill("npc"), 2);
    EXPECT_EQ(scheduler().Kill("npc"), 0);
    Frames(3);
    // Each routine resumed once in the single frame before the kills and not again in the three
    // after.
    EXPECT_EQ(a + b + c, 3);
    EXPECT_FALSE(ha.IsRunning() || hb.IsRunning() || hc.IsRunning());
}

TEST_F(SecondScheduler, KilledFromInsideItsOwnStepFinishesThatStep) {
    std::vector<std::string> seen;
    RoutineHandle self;
    auto body = [&]() -> Routine {
        // Needed before the kill: the first step runs inside Run(), when self has not been
        // assigned yet.
        co_await nullptr;
        // Only marks the end; a running step cannot be cut short, so the routine goes on to its
        // next wait and is not resumed from there.
        FrameScheduler::Current().Kill(self);
        seen.push_back("rest of the step");
        co_await nullptr;
        seen.push_back("never");
    };
    self = scheduler().Run(body());
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"rest of the step"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(SecondScheduler, DeactivationEndsEngineRoutinesButNotSecondScheduler) {
    int engineResumes = 0, secondResumes = 0, linkedResumes = 0;
    RoutineHandle engineRoutine = host->StartCoroutine(Forever(engineResumes));
    RoutineHandle second = scheduler().Run(Forever(secondResumes));
    RoutineHandle linked = scheduler().Run(Forever(linkedResumes)).CancelWith(host->gameObject());
    Frames(1);
    host->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_FALSE(engineRoutine.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    EXPECT_TRUE(linked.IsRunning());  // linked ends with destruction only
    EXPECT_EQ(engineResumes, 1);
    // One resume before the deactivation and two after, while the component's own coroutine stays
    // at one.
    EXPECT_EQ(secondResumes, 3);
    EXPECT_EQ(linkedResumes, 3);
}

TEST_F(SecondScheduler, LinkedRoutineEndsWhenItsObjectIsDestroyed) {
    int alive = 0;
    // Counts the live coroutine bodies: its destructor runs only when the routine's frame is
    // destroyed, so alive at 0 shows that locals were released, not merely that resuming stopped.
    struct Guard {
        explicit Guard(int& n) : n(n) { ++n; }
        ~Guard() { --n; }
        int& n;
    };
    int resumes = 0;
    auto body = [&]() -> Routine {
        Guard guard(alive);
        while (true) {
            co_await nullptr;
            ++resumes;
        }
    };
    RoutineHandle handle = scheduler().Run(body()).CancelWith(host->gameObject());
    Frames(1);
    engine::Object::Destroy(host->gameObject());
    Frames(1);  // still resumed this frame: the object goes at the frame's end
    EXPECT_EQ(resumes, 2);
    // The routine has ended by the close of the frame that removed the object, without waiting for
    // another step.
    EXPECT_FALSE(handle.IsRunning());
    Frames(1);
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(alive, 0);
}

TEST_F(SecondScheduler, AwaitsPredicatesAndOtherRoutines) {
    bool gate = false;
    int64_t childEnd = 0, parentResume = 0;
    auto child = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return gate; });
        childEnd = frame();
    };
    auto parent = [&]() -> Routine {
        // Starts the child and waits for its handle, so the parent depends on the child's end and
        // not on a frame count.
        co_await scheduler().Run(child(), Segment::LateUpdate);
        parentResume = frame();
    };
    scheduler().Run(parent());
    Frames(3);
    EXPECT_EQ(childEnd, 0);
    gate = true;
    Frames(1);
    EXPECT_EQ(childEnd, frame());
    // The parent goes on in the same frame in which the child ends, with no extra frame between
    // them.
    EXPECT_EQ(parentResume, childEnd);
}

TEST_F(SecondScheduler, EndOfFrameWaitIsRefusedWithAWarningAndWaitsAFrame) {
    testing_support::LogCapture log;
    int64_t resumed = 0;
    auto body = [&]() -> Routine {
        // This wait is not supported here: it is treated as a wait for the next frame, so the
        // routine still goes on instead of hanging.
        co_await engine::WaitForEndOfFrame{};
        resumed = frame();
    };
    const int64_t start = frame();
    scheduler().Run(body());
    Frames(1);
    EXPECT_EQ(resumed, start + 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
