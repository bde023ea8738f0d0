/*
 * Checks the float vectors and their integer counterparts: turning and blending directions,
 * limited moves, damping, and rounding. SmoothDamp keeps its velocity in a variable owned by the
 * caller, which must be passed back on each call. Angle returns degrees, while
 * Vector3::RotateTowards takes its angle limit in radians.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Vector3, SlerpTurnsDirectionAndLerpsLength) {
    const float h = std::sqrt(0.5f);
    ExpectNear(Vector3::Slerp(Vector3::right(), Vector3::forward(), 0.5f), {h, 0, h});
    // Direction and length are blended separately: 45 degrees between the axes, and 3 as the
    // midpoint of 2 and 4.
    ExpectNear(Vector3::Slerp(Vector3::right() * 2.0f, Vector3::forward() * 4.0f, 0.5f),
               Vector3(h, 0, h) * 3.0f);
    // Factors outside 0 to 1 are clamped, so there is no turning past either end.
    ExpectNear(Vector3::Slerp(Vector3::right(), Vector3::forward(), 2.0f), Vector3::forward());
    ExpectNear(Vector3::Slerp(Vector3::right(), Vector3::forward(), -1.0f), Vector3::right());
    // Opposite directions still pass through a unit perpendicular halfway.
    const Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::right()), 0.0f, 1e-5f);
    // A zero end has no direction: plain lerp.
    ExpectNear(Vector3::Slerp(Vector3::zero(), Vector3::up() * 2.0f, 0.25f), {0, 0.5f, 0});
}

TEST(Vector3, RotateTowardsLimitsAngleAndLength) {
    const Vector3 r =
        Vector3::RotateTowards(Vector3::right(), Vector3::forward() * 3.0f, 30.0f * 0.0174532924f, 1.0f);
    EXPECT_NEAR(r.magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), r), 30.0f, 1e-3f);
    // 4 radians is more than the quarter turn needed, so the result stops at the target direction.
    ExpectNear(Vector3::RotateTowards(Vector3::right(), Vector3::forward(), 4.0f, 1.0f), Vector3::forward());
}

TEST(Vector3, ReflectMinMax) {
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
    ExpectNear(Vector3::Min({1, 5, -2}, {3, 2, -1}), {1, 2, -2});
    ExpectNear(Vector3::Max({1, 5, -2}, {3, 2, -1}), {3, 5, -1});
}

TEST(Vector3, SmoothDampArrivesAndClampsSpeed) {
    Vector3 value;
    Vector3 velocity;
    const Vector3 target(3, 0, 4);
    // The target is 5 away and the speed limit 2, so at least 2.5 seconds are needed; 600 frames
    // give it 10.
    for (int i = 0; i < 600; ++i) {
        const Vector3 next = Vector3::SmoothDamp(value, target, velocity, 0.2f, 2.0f, 1.0f / 60.0f);
        // No frame may cover more than the speed limit times the frame time, about 0.033, plus
        // rounding slack.
        EXPECT_LE((next - value).magnitude(), 2.0f / 60.0f + 1e-4f);
        value = next;
    }
    ExpectNear(value, target, 1e-3f);
    Vector3 still(1, 1, 1);
    // With a zero time step neither the position nor the caller's velocity may change, so a paused
    // frame does not lose the motion.
    EXPECT_TRUE(Vector3::SmoothDamp(Vector3::zero(), target, still, 0.2f, 2.0f, 0.0f) == Vector3::zero());
    EXPECT_TRUE(still == Vector3::one());
}

TEST(Vector2, AnglesAndMoves) {
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    // A zero vector has no direction; the angle is given as 0 instead of a NaN from dividing by
    // its length.
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
    // The target is 5 away, so one unit covers a fifth of (3, 4). The larger step below ends on
    // the target without overshooting.
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {3, 4}, 1.0f) == Vector2(0.6f, 0.8f));
    EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {3, 4}, 10.0f) == Vector2(3, 4));
}

TEST(Vector2, SmoothDampArrives) {
    Vector2 value;
    Vector2 velocity;
    for (int i = 0; i < 300; ++i)
        value = Vector2::SmoothDamp(value, {1, -2}, velocity, 0.1f, 100.0f, 0.02f);
    EXPECT_NEAR(value.x, 1.0f, 1e-3f);
    EXPECT_NEAR(value.y, -2.0f, 1e-3f);
}

TEST(VectorInt, ConvertAndRound) {
    // Floor goes down for negatives too: -0.2 becomes -1, where a plain cast would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt({1.7f, -0.2f}), Vector2Int(1, -1));
    // Ties go to the even neighbour, so 2.5 rounds down to 2 while 3.5 rounds up to 4.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, 3.5f}), Vector2Int(2, 4));
    EXPECT_EQ(Vector3Int::FloorToInt({1.7f, -0.2f, 3.0f}), Vector3Int(1, -1, 3));
    EXPECT_TRUE(static_cast<Vector3>(Vector3Int(1, 2, 3)) == Vector3(1, 2, 3));
    EXPECT_EQ(Vector3Int(1, 2, 2).sqrMagnitude(), 9);
}

}  // namespace
