/*
 * Checks the easing curves in two ways: by driving real tweens frame by frame, and by calling
 * EvaluateEase directly with its optional parameters. A table holds the expected progress of each
 * listed ease at a quarter, half and three quarters of the time, and one test plays a tween
 * through every row. The direct tests cover the end points and the parameters for overshoot,
 * amplitude, period, flash count and decay. The last tests cover the default ease and custom
 * curves given as a function or an AnimationCurve.
 */
#include <cmath>

#include "TweenFixture.h"
#include "engine/async/Ease.h"
#include "engine/math/AnimationCurve.h"

using engine::Ease;
using engine::EvaluateEase;
using engine::Tweens;

namespace {

// Expected progress of one ease, as a fraction of the way from start to end, at 25, 50 and 75
// percent of the duration. Values below 0 or above 1 are valid, since some curves overshoot.
struct EaseCase {
    Ease ease;
    float at25, at50, at75;
};

// Worked out by hand from the curve formulas (Back overshoot 1.70158, Elastic amplitude 1.70158 with
// period 0.3, or 0.45 for InOut).
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InSine, 0.076120f, 0.292893f, 0.617317f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.923880f},
    {Ease::InOutSine, 0.146447f, 0.500000f, 0.853553f},
    {Ease::InQuad, 0.062500f, 0.250000f, 0.562500f},
    {Ease::OutQuad, 0.437500f, 0.750000f, 0.937500f},
    {Ease::InOutQuad, 0.125000f, 0.500000f, 0.875000f},
    {Ease::InCubic, 0.015625f, 0.125000f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875000f, 0.984375f},
    {Ease::InOutCubic, 0.062500f, 0.500000f, 0.937500f},
    {Ease::InQuart, 0.003906f, 0.062500f, 0.316406f},
    {Ease::OutQuart, 0.683594f, 0.937500f, 0.996094f},
    {Ease::InOutQuart, 0.031250f, 0.500000f, 0.968750f},
    {Ease::InQuint, 0.000977f, 0.031250f, 0.237305f},
    {Ease::OutQuint, 0.762695f, 0.968750f, 0.999023f},
    {Ease::InOutQuint, 0.015625f, 0.500000f, 0.984375f},
    {Ease::InExpo, 0.005524f, 0.031250f, 0.176777f},
    {Ease::OutExpo, 0.823223f, 0.968750f, 0.994476f},
    {Ease::InOutExpo, 0.015625f, 0.500000f, 0.984375f},
    {Ease::InCirc, 0.031754f, 0.133975f, 0.338562f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},
    {Ease::InOutCirc, 0.066987f, 0.500000f, 0.933013f},
    {Ease::InElastic, -0.005524f, -0.052884f, -0.122379f},
    {Ease::OutElastic, 0.700844f, 0.978366f, 1.005524f},
    {Ease::InOutElastic, 0.025797f, 0.500000f, 1.001858f},
    {Ease::InBack, -0.064137f, -0.087698f, 0.182590f},
    {Ease::OutBack, 0.817410f, 1.087697f, 1.064137f},
    {Ease::InOutBack, -0.099682f, 0.500000f, 1.099682f},
    {Ease::InBounce, 0.027344f, 0.234375f, 0.527344f},
    {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    {Ease::InOutBounce, 0.117188f, 0.500000f, 0.882812f},
    // Two flashes (the default parameter rounds to 2): out to the end and back to the start.
    {Ease::Flash, 0.5f, 1.0f, 0.5f},
    {Ease::InFlash, 0.25f, 1.0f, 0.75f},
    {Ease::OutFlash, 0.75f, 1.0f, 0.25f},
    {Ease::InOutFlash, 0.5f, 1.0f, 0.5f},
};

using EaseTest = TweenTest;

TEST_F(EaseTest, EveryEaseDrivesATweenThroughItsHandComputedValues) {
    // Each row plays its one-second tween to the end in four quarter steps, so no tween is left
    // writing to value when the next row begins.
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        float value = 0.0f;
        // From 10 to 30, so the progress shows scaled and offset.
        Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 30.0f, 1.0f)
            .From(10.0f)
            .SetEase(c.ease);
        Step(0.25);
        // For InQuad the progress at a quarter is 0.0625, so the value should be 10 + 20 * 0.0625
        // = 11.25. The range of 20 also multiplies the rounding error of the table, which the
        // tolerance has to cover.
        EXPECT_NEAR(value, 10.0f + 20.0f * c.at25, 2e-4f);
        Step(0.25);
        EXPECT_NEAR(value, 10.0f + 20.0f * c.at50, 2e-4f);
        Step(0.25);
        EXPECT_NEAR(value, 10.0f + 20.0f * c.at75, 2e-4f);
        Step(0.25);
        // The comparison relies on the flash eases being declared after all the others in the
        // enum; an ease added behind them would be expected to end at its start.
        const bool endsAtStart = c.ease >= Ease::Flash;  // an even number of flashes comes back
        EXPECT_FLOAT_EQ(value, endsAtStart ? 10.0f : 30.0f);
    }
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    // Walks the enum by number, so the eases from Linear to InOutBounce must stay consecutive. The
    // flash eases are left out because with two flashes they end at 0, not 1.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Ease, BackOvershootIsAParameter) {
    // s = 2: InBack(0.5) = 0.25 (3 * 0.5 - 2); OutBack(0.5) = 0.25 (3 * -0.5 + 2) + 1.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 2.0f), -0.125f, 1e-6f);
    // The bracket is 3 * -0.5 + 2 = 0.5, and 0.25 * 0.5 + 1 = 1.125: the curve passes its end
    // value by an eighth.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 2.0f), 1.125f, 1e-6f);
    // s = 3: OutBack(0.75) = 0.0625 (4 * -0.25 + 3) + 1.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.75f, 3.0f), 1.125f, 1e-6f);
    // With no overshoot the formula shrinks to (t - 1)^3 + 1, which is 0 at the start. An explicit
    // 0 must therefore be accepted as a parameter.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.0f, 0.0f), 0.0f, 1e-6f);
}

TEST(Ease, ElasticAmplitudeBelowOneActsAsOne) {
    // Amplitude 1, period 0.3: OutElastic(0.5) = 2^-5 sin((0.5 - 0.075) 2π / 0.3) + 1.
    const float expected = std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 6.2831853f / 0.3f) + 1.0f;
    // The sine's angle comes to 150 degrees after one full turn, so its value is 0.5 and the
    // expected result is 0.03125 * 0.5 + 1 = 1.015625.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 1.0f, 0.3f), expected, 1e-5f);
    // An amplitude of 0.2 has to give the same result as 1, not a smaller swing.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 0.2f, 0.3f), expected, 1e-5f);
    // A longer period swings more slowly: it differs.
    EXPECT_GT(std::fabs(EvaluateEase(Ease::OutElastic, 0.5f, 1.0f, 0.6f) - expected), 1e-3f);
}

TEST(Ease, FlashCountAndDecay) {
    // Three flashes end on the end value: up, down, up.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3.0f, 3.0f), 1.0f, 1e-5f);
    // Each of the three flashes takes a third of the time, so at 2/3 the second one has just
    // brought the progress back to 0.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f / 3.0f, 3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f, 3.0f), 1.0f, 1e-6f);
    // Full decay pulls the flashes towards the end value (0 for two flashes) as time goes on.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 2.0f, 1.0f), 0.5f, 1e-6f);
    // Without decay the first of two flashes reaches its full height at half time. With full
    // decay, half the time has taken away half the height, which gives the 0.5 above.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 2.0f, 0.0f), 1.0f, 1e-6f);
}

// Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would be at 0.5.
TEST_F(EaseTest, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
    Step(0.25, 2);
    EXPECT_NEAR(value, 0.75f, 1e-6f);
}

TEST_F(EaseTest, CustomCurvesMapTimeToProgress) {
    float stepped = 0.0f;
    Tweens::To([&] { return stepped; }, [&](const float& v) { stepped = v; }, 8.0f, 1.0f)
        .SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    float curved = 0.0f;
    Tweens::To([&] { return curved; }, [&](const float& v) { curved = v; }, 4.0f, 1.0f)
        .SetEase(engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f));
    Step(0.25);
    EXPECT_FLOAT_EQ(stepped, 0.0f);
    // The curve rises only to 0.5 over the whole duration, so a quarter of the time gives progress
    // 0.125 and the value 0.5.
    EXPECT_NEAR(curved, 4.0f * 0.125f, 1e-5f);
    Step(0.25, 2);
    // At 0.75 s the function has switched from 0 to 1, so the value has jumped straight to 8. The
    // curve is at 0.375, which gives 1.5.
    EXPECT_FLOAT_EQ(stepped, 8.0f);
    EXPECT_NEAR(curved, 4.0f * 0.375f, 1e-5f);
}

}  // namespace
