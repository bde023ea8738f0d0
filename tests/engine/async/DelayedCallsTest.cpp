/*
 * Checks calls scheduled by method name on a component: when they fire, how they repeat, how they
 * are cancelled and what ends them. A test component records the frame number of each call, so the
 * tests can compare exact frames rather than times. Steps are 1/60 s by default, which turns a
 * delay of 0.1 s into 6 frames. Calls are looked up through the type registration, so a method
 * must be registered before it can be scheduled.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "AsyncHost.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistration.h"

namespace {

// Notes the frame of every call it gets by name.
class Bell : public engine::MonoBehaviour {
public:
    std::vector<int64_t> rings;
    std::function<void(Bell&)> onRing;
    void Ring() {
        rings.push_back(engine::Engine::Current().clock().frameCount());
        // Runs after the frame is recorded, so a hook that looks at the size of rings already
        // counts the current call.
        if (onRing) onRing(*this);
    }
    // Stores the frame negated, so one list can tell these calls from those of Ring.
    void Chime() { rings.push_back(-engine::Engine::Current().clock().frameCount()); }
    void Crack() { throw std::runtime_error("the bell cracked"); }
};

const engine::TypeRegistration<Bell> registration("AsyncTestBell", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Method("Ring", &Bell::Ring).Method("Chime", &Bell::Chime).Method("Crack", &Bell::Crack);
});

class DelayedCalls : public ::testing::Test, protected async_test::AsyncFixture {
protected:
    void SetUp() override {
        Boot();
        bell = host->gameObject()->AddComponent<Bell>();
    }
    Bell* bell = nullptr;
};

struct DelayCase {
    const char* name;
    float delay;
    double timeScale;
    int expectedFrames;  // after scheduling between frames; -1: not within 100
};

// Lets the test framework print the case by name in failure messages instead of dumping its bytes.
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no SetUp, so each test body must call Boot() before it uses host or engine.
class DelayedCallTiming : public ::testing::TestWithParam<DelayCase>, protected async_test::AsyncFixture {};

TEST_P(DelayedCallTiming, FiresOnTheExpectedFrame) {
    const DelayCase& c = GetParam();
    Boot();
    Bell* bell = host->gameObject()->AddComponent<Bell>();
    engine->clock().SetTimeScale(c.timeScale);
    const int64_t start = frame();
    bell->Invoke("Ring", c.delay);
    const int frames = StepUntil([&] { return !bell->rings.empty(); }, 100);
    EXPECT_EQ(frames, c.expectedFrames);
    // StepUntil returns -1 when the call never came, and then there is no frame to compare.
    if (frames > 0) {
        EXPECT_EQ(bell->rings, (std::vector<int64_t>{start + frames}));
    }
}

// Delays count scaled time: at scale 0.5 each frame adds 1/120 s, so 0.5 s takes 60 frames, and at
// scale 0 the delay never runs out. Zero and negative delays still wait for the next frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCallTiming,
                         ::testing::Values(DelayCase{"half_second", 0.5f, 1.0, 30},
                                           DelayCase{"zero_fires_next_frame", 0.0f, 1.0, 1},
                                           DelayCase{"negative_fires_next_frame", -2.0f, 1.0, 1},
                                           DelayCase{"scaled_at_half_speed", 0.5f, 0.5, 60},
                                           DelayCase{"stands_still_at_scale_0", 0.5f, 0.0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCalls, NeverFireInTheFrameTheyWereScheduled) {
    int64_t scheduledIn = 0;
    host->onUpdate = [&] {
        // Schedules only once, as the hook runs again in the second frame and would otherwise
        // overwrite scheduledIn.
        if (scheduledIn) return;
        scheduledIn = frame();
        bell->Invoke("Ring", 0.0f);
    };
    // The delay of 0 has already run out in this frame, yet the call must wait for the next one.
    Frames(1);
    EXPECT_TRUE(bell->rings.empty());
    Frames(1);
    EXPECT_EQ(bell->rings, (std::vector<int64_t>{scheduledIn + 1}));
}

TEST_F(DelayedCalls, RepeatingFiresEveryPeriodUntilCancelled) {
    const int64_t start = frame();
    bell->InvokeRepeating("Ring", 0.1f, 0.25f);
    Frames(40);
    // The first call comes after 0.1 s, or 6 frames, then one every 0.25 s, or 15 frames: 6, 21,
    // 36. The next would be 51, which falls in the 40 frames run after the cancel.
    EXPECT_EQ(bell->rings, (std::vector<int64_t>{start + 6, start + 21, start + 36}));
    EXPECT_TRUE(bell->IsInvoking("Ring"));
    bell->CancelInvoke("Ring");
    EXPECT_FALSE(bell->IsInvoking("Ring"));
    Frames(40);
    EXPECT_EQ(bell->rings.size(), 3u);
}

TEST_F(DelayedCalls, CancelByNameDropsEveryPendingCallOfThatName) {
    bell->Invoke("Ring", 0.1f);
    bell->Invoke("Ring", 0.2f);
    bell->Invoke("Chime", 0.1f);
    EXPECT_TRUE(bell->IsInvoking());
    bell->CancelInvoke("Ring");
    EXPECT_FALSE(bell->IsInvoking("Ring"));
    EXPECT_TRUE(bell->IsInvoking("Chime"));
    Frames(20);
    // Chime fires on the 6th of the 20 frames, 14 before the current one; the minus sign shows
    // that it was Chime and not Ring.
    EXPECT_EQ(bell->rings, (std::vector<int64_t>{-(frame() - 14)}));
    EXPECT_FALSE(bell->IsInvoking());
}

TEST_F(DelayedCalls, CancelAllLeavesOtherComponentsAlone) {
    Bell* other = Make("other")->gameObject()->AddComponent<Bell>();
    bell->Invoke("Ring", 0.1f);
    bell->InvokeRepeating("Chime", 0.1f, 0.1f);
    other->Invoke("Ring", 0.1f);
    bell->CancelInvoke();
    EXPECT_FALSE(bell->IsInvoking());
    EXPECT_TRUE(other->IsInvoking("Ring"));
    Frames(10);
    EXPECT_TRUE(bell->rings.empty());
    EXPECT_EQ(other->rings.size(), 1u);
}

TEST_F(DelayedCalls, RepeatingCallCancellingItselfStops) {
    bell->onRing = [](Bell& b) {
        // Cancels from within the call being run, so the scheduler must cope with its entry going
        // away during the call.
        if (b.rings.size() == 2) b.CancelInvoke("Ring");
    };
    bell->InvokeRepeating("Ring", 0.0f, 1.0f / 60.0f);
    Frames(10);
    EXPECT_EQ(bell->rings.size(), 2u);
}

TEST_F(DelayedCalls, GoOnWhileTheObjectIsInactive) {
    bell->Invoke("Ring", 0.1f);
    // Unlike coroutines started on the component, which end on deactivation, pending calls keep
    // counting.
    host->gameObject()->SetActive(false);
    Frames(10);
    EXPECT_EQ(bell->rings.size(), 1u);
}

struct EndCase {
    const char* name;
    bool destroyObject;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayedCallEnd : public ::testing::TestWithParam<EndCase>, protected async_test::AsyncFixture {};

TEST_P(DelayedCallEnd, EndWithTheirComponent) {
    Boot();
    // Counts outside the component, because its own list is gone once it is destroyed.
    int rings = 0;
    Bell* bell = host->gameObject()->AddComponent<Bell>();
    bell->onRing = [&](Bell&) { ++rings; };
    bell->InvokeRepeating("Ring", 0.0f, 0.05f);
    Frames(4);
    const int before = rings;
    EXPECT_GT(before, 0);
    if (GetParam().destroyObject)
        engine::Object::Destroy(host->gameObject());
    else
        engine::Object::Destroy(bell);
    Frames(1);  // the destroy is deferred to this frame's end
    // Taken after the removal frame, since a call may still come in the frame that destroys the
    // component.
    const int atRemoval = rings;
    // At one call per 3 frames a surviving schedule would add about ten more.
    Frames(30);
    EXPECT_EQ(rings, atRemoval);
}

INSTANTIATE_TEST_SUITE_P(Ends, DelayedCallEnd,
                         ::testing::Values(EndCase{"component_destroyed", false},
                                           EndCase{"object_destroyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCalls, UnregisteredMethodIsWarnedAboutAndNotScheduled) {
    testing_support::LogCapture log;
    bell->Invoke("Ding", 0.1f);
    // The name is checked when scheduling, so the warning comes at once and nothing is left
    // pending.
    EXPECT_FALSE(bell->IsInvoking("Ding"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Ding"));
}

TEST_F(DelayedCalls, RepeatingWithoutAPeriodIsRefused) {
    testing_support::LogCapture log;
    bell->InvokeRepeating("Ring", 0.1f, 0.0f);
    EXPECT_FALSE(bell->IsInvoking());
    // A zero period is reported as an error rather than a warning, and the first call at 0.1 s is
    // dropped as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(DelayedCalls, AFailingCallIsLoggedAndTheFrameGoesOn) {
    testing_support::LogCapture log;
    // Scheduled ahead of Ring for the same frame, so the exception would swallow Ring if it were
    // not caught per call.
    bell->Invoke("Crack", 0.0f);
    bell->Invoke("Ring", 0.0f);
    Frames(1);
    EXPECT_TRUE(log.Contains("the bell cracked"));
    EXPECT_EQ(bell->rings.size(), 1u);
}

}  // namespace
