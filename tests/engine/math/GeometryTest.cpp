/*
 * Checks the small geometric types: colours, rectangles, boxes, rays, planes and 4x4 transforms.
 * Each test builds a value from simple numbers and compares its derived properties with results
 * that can be worked out by hand. Edge cases get particular attention, since types differ on
 * whether a touching edge counts. Results that involve rotation or inversion are compared within a
 * tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

using namespace engine;

namespace {

// Each axis is checked separately, so a failure shows which one is off. The reported location is
// in this helper, not at the call.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Color32, ConvertsWithClampAndRounding) {
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 1.0f)), Color32(255, 128, 0, 255));  // 127.5 rounds to even
    // Channels are clamped to 0..1 before scaling, so 2 and -1 become 255 and 0; 0.2 * 255 is 51.
    EXPECT_EQ(Color32(Color(2.0f, -1.0f, 0.2f, 0.0f)), Color32(255, 0, 51, 0));
    const Color back = Color32(255, 0, 51, 255).ToColor();
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    // Blending drops the fraction: alpha 127.5 becomes 127 here, though converting from Color
    // gives 128.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), Color32(100, 50, 25, 127));
}

TEST(Rect, EdgesCentreAndContainment) {
    // Arguments are x, y, width and height, so the right edge is 10 + 30. Leaving out the max
    // edges means adjoining rectangles never both contain a point on their shared edge.
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.xMax(), 40.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_TRUE(r.center() == Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));   // min edges inside
    EXPECT_FALSE(r.Contains({40, 30}));  // max edge outside
    EXPECT_FALSE(r.Contains({5, 30}));
    EXPECT_TRUE(r.Overlaps(Rect(35, 55, 10, 10)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // touching edges only
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
    Rect moved = r;
    // Moves the rectangle and keeps its size: the corner lands half of 30 and 40 below zero.
    moved.SetCenter({0, 0});
    EXPECT_EQ(moved, Rect(-15, -20, 30, 40));
}

TEST(Bounds, EncapsulateContainsAndDistances) {
    // The second argument is the full size, so the box reaches 1 from its centre.
    Bounds b(Vector3::zero(), {2, 2, 2});
    EXPECT_TRUE(b.min() == Vector3(-1, -1, -1));
    // Growing keeps the far side in place: x now spans -1 to 3, which moves the centre to 1.
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_TRUE(b.min() == Vector3(-1, -1, -1));
    EXPECT_TRUE(b.max() == Vector3(3, 1, 1));
    EXPECT_TRUE(b.center == Vector3(1, 0, 0));
    EXPECT_TRUE(b.Contains({3, 1, 1}));  // faces count
    EXPECT_FALSE(b.Contains({3.01f, 0, 0}));
    EXPECT_TRUE(b.ClosestPoint({0.5f, 0.5f, 0}) == Vector3(0.5f, 0.5f, 0));
    EXPECT_TRUE(b.ClosestPoint({5, 3, 0}) == Vector3(3, 1, 0));
    // Measured from the closest point (3, 1, 0): 2 * 2 + 2 * 2. Points inside give 0.
    EXPECT_FLOAT_EQ(b.SqrDistance({5, 3, 0}), 8.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0, 0, 0}), 0.0f);
    // This box starts at x = 3. Touching counts here, whereas it does not for Rect.
    EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));  // touching at x = 3
    EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 2, 2})));
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_TRUE(b.max() == Vector3(3, 5.5f, 1));
}

TEST(Ray, NormalisesDirection) {
    const Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_TRUE(ray.direction == Vector3::forward());
    // The direction has unit length, so the argument is a distance, not a multiple of the 5 passed
    // in.
    EXPECT_TRUE(ray.GetPoint(2) == Vector3(1, 0, 2));
}

TEST(Plane, DistancesSidesAndRaycast) {
    // Takes a normal of any length and a point on the plane. The distance is minus their dot
    // product, so -2, and a point's signed distance is its height plus that: 5 - 2 = 3.
    const Plane ground(Vector3::up() * 3.0f, Vector3(0, 2, 0));
    EXPECT_TRUE(ground.normal == Vector3::up());
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_TRUE(ground.ClosestPointOnPlane({4, -1, 7}) == Vector3(4, 2, 7));

    float enter = -1.0f;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, Vector3::down()), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::up()), enter));
    // The plane is behind the ray, so the call fails but still reports how far back it lies. A
    // parallel ray reports 0.
    EXPECT_FLOAT_EQ(enter, -8.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::right()), enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);

    // The order of the points decides which way the normal faces: (0, 0, 1) cross (1, 0, 0) is (0,
    // 1, 0).
    const Plane fromPoints(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
    EXPECT_TRUE(fromPoints.normal == Vector3::up());
}

TEST(Matrix4x4, TrsTransformsPointsAndDirections) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, yaw, {2, 2, 2});
    // Column-major: translation in elements 12..14.
    EXPECT_EQ(m.m[12], 1.0f);
    EXPECT_EQ(m.m[13], 2.0f);
    EXPECT_EQ(m.m[14], 3.0f);
    // Indexing is row then column, so this is the same element as m[12].
    EXPECT_EQ(m(0, 3), 1.0f);
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward()), Vector3(1, 2, 3) + yaw * Vector3::forward() * 2.0f);
    // The yaw turns forward into +x, scaling makes it 2, and translation adds (1, 2, 3).
    // MultiplyVector leaves the translation out.
    ExpectNear(m.MultiplyPoint(Vector3::forward()), Vector3(3, 2, 3));
    ExpectNear(m.MultiplyVector(Vector3::forward()), {2, 0, 0});
    // The rightmost matrix acts first: scale, then rotate, then translate.
    ExpectNear((Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(yaw) * Matrix4x4::Scale({2, 2, 2}))
                   .MultiplyPoint({1, 1, 1}),
               m.MultiplyPoint({1, 1, 1}));
}

TEST(Matrix4x4, InverseTransposeAndIdentity) {
    const Matrix4x4 m = Matrix4x4::TRS({4, -2, 7}, Quaternion::Euler(30, 40, 50), {1, 2, 3});
    const Matrix4x4 product = m * m.inverse();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f);
        }
    }
    ExpectNear(m.inverse().MultiplyPoint(m.MultiplyPoint({1, 2, 3})), {1, 2, 3});
    // Rotation and translation leave the determinant alone, so it is the product of the scales, 1
    // * 2 * 3.
    EXPECT_NEAR(m.determinant(), 6.0f, 1e-4f);
    // A matrix that cannot be inverted yields all zeros, which callers can test for.
    EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).inverse() == Matrix4x4::zero());  // singular
    const Matrix4x4 t = m.transpose();
    EXPECT_EQ(t(1, 3), m(3, 1));
    EXPECT_EQ(t(3, 1), m(1, 3));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_TRUE(m.GetRow(3) == Vector4(0, 0, 0, 1));
    EXPECT_TRUE(m.GetColumn(3) == Vector4(4, -2, 7, 1));
    // A perspective-style bottom row divides by w.
    Matrix4x4 projective = Matrix4x4::identity();
    projective(3, 2) = 1.0f;
    projective(3, 3) = 0.0f;
    // Here w equals z, so each coordinate is divided by 2.
    ExpectNear(projective.MultiplyPoint({2, 4, 2}), {1, 2, 1});
}

}  // namespace
