#include "TweenFixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Tweens;

namespace {

struct LoopCase {
    const char* name;
    LoopType type;
    Ease ease;
    // Values of a 0 -> 10 tween of 1 s, three loops, after each of these many quarter seconds.
    std::vector<std::pair<int, float>> expected;
};

const LoopCase kLoopCases[] = {
    // At the exact end of a loop the next one has begun, back at the start.
    {"restart",
     LoopType::Restart,
     Ease::Linear,
     {{1, 2.5f}, {3, 7.5f}, {4, 0.0f}, {5, 2.5f}, {11, 7.5f}, {12, 10.0f}}},
    {"yoyo",
     LoopType::Yoyo,
     Ease::Linear,
     {{1, 2.5f}, {4, 10.0f}, {5, 7.5f}, {8, 0.0f}, {9, 2.5f}, {12, 10.0f}}},
    // Going back plays the curve backwards: a quarter into the way back is OutQuad(0.75) from the start.
    {"yoyo eased", LoopType::Yoyo, Ease::OutQuad, {{1, 4.375f}, {5, 9.375f}, {7, 4.375f}}},
    {"incremental",
     LoopType::Incremental,
     Ease::Linear,
     {{1, 2.5f}, {4, 10.0f}, {5, 12.5f}, {11, 27.5f}, {12, 30.0f}}},
};

using TweenLoops = TweenTest;

TEST_F(TweenLoops, RestartYoyoAndIncrementalValuesOverThreeLoops) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        int steps = 0, completes = 0;
        Tween t = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f)
                      .SetEase(c.ease)
                      .SetLoops(3, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        int quarters = 0;
        for (const auto& [at, v] : c.expected) {
            Step(0.25, at - quarters);
            quarters = at;
            EXPECT_NEAR(value, v, 1e-4f) << "after " << at << " quarter seconds";
        }
        EXPECT_EQ(steps, quarters / 4);
        EXPECT_EQ(completes, quarters == 12 ? 1 : 0);
        t.Kill();
        Step(0.0);
    }
}

TEST_F(TweenLoops, EndlessLoopsNeverComplete) {
    float value = 0.0f;
    int steps = 0;
    Tween t = Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete(Note("complete"));
    Step(0.25, 41);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_TRUE(Take().empty());
    // Completing an endless tween ends its current loop.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(Take(), (Lines{"complete"}));
}

TEST_F(TweenLoops, AFrameLongerThanALoopCrossesEveryLoopInOrder) {
    float value = 0.0f;
    std::vector<float> atStepEnds;
    Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental)
        .OnStepComplete([&] { atStepEnds.push_back(value); });
    Step(0.25);
    // Each loop's end value is written before its step callback; the third loop is half done.
    ASSERT_EQ(atStepEnds.size(), 2u);
    EXPECT_NEAR(atStepEnds[0], 1.0f, 1e-5f);
    EXPECT_NEAR(atStepEnds[1], 2.0f, 1e-5f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
}

}  // namespace
