/*
 * Checks the conventions Quaternion keeps: left-handed axes, angles in degrees, Euler angles
 * reported from 0 up to but not including 360. Rotations are compared by the vectors they turn or
 * by quaternion equality, not by components, since different angle triples can describe one
 * rotation.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, RotatesAxesLeftHanded) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right turns forward to +X
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   // pitch down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},       // roll
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
    };
    for (const Case& c : cases)
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternion, EulerRoundTripsInZeroTo360) {
    const Vector3 angles[] = {{10, 20, 30}, {350, 100, 5}, {45, 270, 180}, {0, 0, 0}, {300, 10, 359}};
    for (const Vector3& e : angles) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        // The rotations are compared, not the triples: {45, 270, 180} is the same rotation as
        // {135, 90, 0}, so either may come back.
        EXPECT_TRUE(Quaternion::Euler(back) == Quaternion::Euler(e)) << e.x << " " << e.y << " " << e.z;
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-10, -20, 0).eulerAngles(), {350, 340, 0}, 1e-3f);
}

TEST(Quaternion, LookRotationFacesTheGivenDirection) {
    const Vector3 dir = Vector3(1, 2, -3).normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
    // Straight up leaves no heading to fix the roll, so just the forward axis is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, AngleSlerpAndRotateTowards) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-3f);
    // The gap is 90 degrees, so a step of 200 has to stop at b.
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 200.0f) == b);
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::forward()) * Vector3::up(),
               Vector3::forward());
    // Opposite vectors have a zero cross product and so no unique turning axis; whichever one is
    // picked, up must land on down.
    ExpectNear(Quaternion::FromToRotation(Vector3::up(), Vector3::down()) * Vector3::up(), Vector3::down());
}

}  // namespace
