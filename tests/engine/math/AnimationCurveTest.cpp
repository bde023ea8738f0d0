/*
 * Checks keyframe curves: interpolation between keys, behaviour outside the first and last key,
 * and editing that keeps keys in time order. Expected values are worked out from the curve
 * formulas in the tests themselves. Editing calls return the key's resulting index, or -1 on
 * refusal, because re-sorting can move a key away from the index it was given.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

namespace {

TEST(AnimationCurve, EmptyAndSingleKey) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    // Arguments are time, value, in tangent and out tangent. One key forms no segment, so the
    // slopes of 5 have no effect.
    const AnimationCurve one({Keyframe(2.0f, 7.0f, 5.0f, 5.0f)});
    for (float t : {-10.0f, 2.0f, 50.0f})
        EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, EaseInOutIsTheSmoothstepPolynomial) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 0.2f, 1.0f, 1.0f);
    for (float x : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        // At x = 0.25 the polynomial is 3 * 0.0625 - 2 * 0.015625 = 0.15625, giving 0.2 + 0.8 *
        // 0.15625 = 0.325.
        EXPECT_NEAR(curve.Evaluate(x), 0.2f + 0.8f * (3 * x * x - 2 * x * x * x), 1e-6f) << x;
    }
    // Scaled time span.
    const AnimationCurve wide = AnimationCurve::EaseInOut(2.0f, 0.0f, 6.0f, 10.0f);
    // Time 3 is a quarter of the way from 2 to 6, so x is 0.25 and the result 1.5625.
    EXPECT_NEAR(wide.Evaluate(3.0f), 10.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
}

TEST(AnimationCurve, LinearAndConstantFactories) {
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    for (float t : {1.0f, 1.5f, 2.0f, 2.9f, 3.0f})
        EXPECT_NEAR(line.Evaluate(t), 2.0f + 2.0f * (t - 1.0f), 1e-5f);
    const AnimationCurve flat = AnimationCurve::Constant(0.0f, 1.0f, 4.0f);
    EXPECT_EQ(flat.Evaluate(0.37f), 4.0f);
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 6.0f).length(), 1);  // no zero-length span
}

TEST(AnimationCurve, HermiteUsesTangentsScaledBySpan) {
    // Slope 1 out of the first key, 0 into the second, over 2 seconds.
    const AnimationCurve curve({Keyframe(0, 0, 0, 1), Keyframe(2, 1, 0, 0)});
    const float t = 0.5f;  // time 1
    // Tangents are slopes per unit of time, hence the factor 2 for the span. The sum is 0.125 * 2
    // + 0.5 = 0.75; terms for the zero start value and zero end tangent are left out.
    const float expected = (t * t * t - 2 * t * t + t) * 2.0f + (-2 * t * t * t + 3 * t * t) * 1.0f;
    EXPECT_NEAR(curve.Evaluate(1.0f), expected, 1e-6f);
    // An infinite tangent makes the segment a step.
    const AnimationCurve step({Keyframe(0, 1, 0, std::numeric_limits<float>::infinity()), Keyframe(1, 5)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(7.0f), 1.0f);
    curve.postWrapMode = WrapMode::Loop;
    // Looping folds 2.5 back to 0.5 and 5 back to 1, as the keys span two seconds.
    EXPECT_NEAR(curve.Evaluate(2.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(5.0f), 0.5f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(-5.0f), 0.0f);  // pre mode still clamps
    curve.postWrapMode = WrapMode::PingPong;
    // Ping-pong runs backwards on every second pass: 2.5 mirrors to 1.5, while 4.5 is a full
    // four-second cycle plus 0.5.
    EXPECT_NEAR(curve.Evaluate(2.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(4.5f), 0.25f, 1e-6f);
    curve.preWrapMode = WrapMode::Loop;
    // Before the first key, looping enters from the end, at 1.5; ping-pong mirrors around zero, at
    // 0.5.
    EXPECT_NEAR(curve.Evaluate(-0.5f), 0.75f, 1e-6f);
    curve.preWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(curve.Evaluate(-0.5f), 0.25f, 1e-6f);
}

TEST(AnimationCurve, KeysStaySortedThroughEdits) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 2);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);  // time taken
    ASSERT_EQ(curve.length(), 4);
    EXPECT_EQ(curve[2].value, 10.0f);

    // The key at time 0 moves behind those at 0.5, 1 and 2, so its index goes from 0 to 3.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 30.0f)), 3);
    EXPECT_EQ(curve[3].time, 3.0f);
    EXPECT_EQ(curve[0].time, 0.5f);
    // Moving onto another key's time keeps the old time but takes the new value.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(2.0f, -1.0f)), 0);
    EXPECT_EQ(curve[0].time, 0.5f);
    EXPECT_EQ(curve[0].value, -1.0f);
    EXPECT_EQ(curve.MoveKey(9, Keyframe()), -1);

    EXPECT_TRUE(curve.RemoveKey(0));
    EXPECT_FALSE(curve.RemoveKey(5));
    EXPECT_EQ(curve.length(), 3);
    for (int i = 1; i < curve.length(); ++i)
        EXPECT_LT(curve[i - 1].time, curve[i].time);

    const AnimationCurve fromList({Keyframe(2, 1), Keyframe(0, 0), Keyframe(2, 5)});
    ASSERT_EQ(fromList.length(), 2);
    // Of two listed keys with the same time, the first is kept.
    EXPECT_EQ(fromList[1].value, 1.0f);
}

TEST(AnimationCurve, SmoothTangentsWeighsNeighbourSlopes) {
    AnimationCurve curve({Keyframe(0, 0), Keyframe(1, 2), Keyframe(3, 3)});
    curve.SmoothTangents(1, 0.5f);  // slopes 2 before, 0.5 after
    // A weight of 0.5 gives the slope before the key a share of 0.75 and the one after it 0.25, so
    // 1.625. Weight 0 is the plain average.
    EXPECT_FLOAT_EQ(curve[1].inTangent, 0.75f * 2.0f + 0.25f * 0.5f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, curve[1].inTangent);
    curve.SmoothTangents(1, 0.0f);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 1.25f);
    // An end key has one neighbour and takes that slope whole, whatever the weight.
    curve.SmoothTangents(0, 0.5f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 2.0f);
    curve.SmoothTangents(2, 0.5f);
    EXPECT_FLOAT_EQ(curve[2].inTangent, 0.5f);
    curve.SmoothTangents(7, 0.5f);  // ignored
    AnimationCurve lone({Keyframe(0, 1, 3, 3)});
    lone.SmoothTangents(0, 0.5f);
    EXPECT_EQ(lone[0].inTangent, 0.0f);
}

}  // namespace
