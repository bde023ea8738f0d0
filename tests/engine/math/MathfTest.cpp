/*
 * Checks scalar helpers: decimal rounding, smoothing over time, angles, noise and powers of two.
 * Equality is exact where one particular float is expected, and ranges or tolerances are used
 * where the shape of the result matters. The damping helper keeps its state in a velocity variable
 * owned by the caller, which has to be passed back in on the next step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

TEST(Mathf, RoundToDecimalsIsHalfEvenOnTheWrittenDecimal) {
    struct Case {
        float value;
        int decimals;
        float expected;
    };
    // Negative decimals round to the left of the point: 1250 to hundreds lies between 12 and 13
    // hundreds and takes the even 12, while 1350 goes up to 14.
    const Case cases[] = {
        {2.675f, 2, 2.68f},  // binary value is just below the tie; the written one is a tie to even 8
        {2.665f, 2, 2.66f},  // tie, 6 is even
        {0.125f, 2, 0.12f},  // exact binary tie
        {0.135f, 2, 0.14f},     {1.005f, 2, 1.0f},      {-2.675f, 2, -2.68f},
        {2.6751f, 2, 2.68f},                         // above the tie
        {2.6749f, 2, 2.67f},    {9.995f, 2, 10.0f},  // carry through the integer part
        {0.5f, 0, 0.0f},        {1.5f, 0, 2.0f},        {2.5f, 0, 2.0f},
        {1234.5f, -1, 1230.0f}, {1250.0f, -2, 1200.0f}, {1350.0f, -2, 1400.0f},
        {0.004f, 2, 0.0f},      {3.1f, 4, 3.1f},  // fewer decimals than asked: unchanged
        {0.01f, 2, 0.01f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToDecimals(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    }
    EXPECT_TRUE(std::isinf(Mathf::RoundToDecimals(Mathf::Infinity, 2)));
    EXPECT_TRUE(std::isnan(Mathf::RoundToDecimals(std::nanf(""), 2)));
}

TEST(Mathf, SmoothDampFirstStepMatchesTheSpring) {
    float velocity = 0.0f;
    const float out = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    // omega 2, x 0.2: decay 1 / (1 + 0.2 + 0.0192 + 0.00188).
    const float decay = 1.0f / 1.22108f;
    // The start is 1 short of the target and the spring term adds 0.2, so the remaining gap is 1.2
    // * decay, about 0.983. The value has moved by roughly 0.017.
    EXPECT_NEAR(out, 1.0f - 1.2f * decay, 1e-5f);
    EXPECT_NEAR(velocity, 0.4f * decay, 1e-5f);
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndRespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    // Ten simulated seconds. At the top speed of 5 the distance alone takes two, which leaves the
    // rest for settling.
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 5.0f, 1.0f / 60.0f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);
        // The speed limit caps one step at 5 / 60, about 0.083, with a little room for float
        // error.
        EXPECT_LE(value - previous, 5.0f / 60.0f + 1e-4f);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Mathf, SmoothDampWithNoTimeStepChangesNothing) {
    float velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.5f, 0.0f), 3.0f);
    // The stored velocity must survive a zero step, so motion carries on afterwards.
    EXPECT_EQ(velocity, 2.0f);
}

TEST(Mathf, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 2.0f), 4.0f);
}

TEST(Mathf, AnglesTakeTheShortWayRound) {
    // From 350 the short way to 10 is +20, so halfway is 360. The result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the 20 degree gap lands on the target as written, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // The limits start crossed so the first sample replaces both. They later prove that the noise
    // really varies, which a constant 0.5 would not.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = i * 0.137f - 10.0f;
            const float y = j * 0.173f - 10.0f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
            // A tiny step may change the value just slightly, which would expose jumps at cell
            // borders.
            EXPECT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);  // lattice points carry no gradient
}

TEST(Mathf, ClosestPowerOfTwo) {
    // Zero and negatives give 0, and ties go up: 3 is as near to 2 as to 4. The last input is
    // nearer to 2^31, but an int cannot hold that, so it gets 2^30.
    const int cases[][2] = {{0, 0},     {-5, 0},      {1, 1},       {2, 2},
                            {3, 4},     {5, 4},       {6, 8},       {7, 8},
                            {100, 128}, {1024, 1024}, {1500, 1024}, {2000000000, 1073741824}};
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c[0]), c[1]) << c[0];
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
}

}  // namespace
