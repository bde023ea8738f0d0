/*
 * Checks Spline, a chain of cubic curves between knots, where t runs from 0 to 1 in proportion to
 * distance travelled, clamps on open splines and wraps on closed ones. Position lookups, knot-to-t
 * conversion and nearest-point queries have to agree on that pacing, and edits must refresh the
 * lengths behind it. Most shapes have lengths known by hand; a winding one is checked against
 * dense sampling. Empty, single-knot and zero-length splines must still give finite answers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Spline.h"

using engine::BezierKnot;
using engine::Quaternion;
using engine::Spline;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Knots on the x axis with tangents a third of the way to each neighbour: an evenly paced straight line.
Spline StraightLine(std::initializer_list<float> xs) {
    std::vector<float> x(xs);
    std::vector<BezierKnot> knots;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // For xs {0, 3, 9} the middle knot gets in = -1 and out = 2. The end knots have no outer
        // neighbour and get zero there; the test on i also keeps i - 1 from wrapping below zero.
        const float in = i > 0 ? (x[i - 1] - x[i]) / 3.0f : 0.0f;
        const float out = i + 1 < x.size() ? (x[i + 1] - x[i]) / 3.0f : 0.0f;
        knots.emplace_back(Vector3(x[i], 0, 0), Vector3(in, 0, 0), Vector3(out, 0, 0));
    }
    return Spline(knots);
}

TEST(Spline, StraightSplineIsLinearInT) {
    const Spline line = StraightLine({0, 9});
    EXPECT_EQ(line.curveCount(), 1);
    EXPECT_NEAR(line.GetLength(), 9.0f, 1e-4f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f}) {
        ExpectNear(line.EvaluatePosition(t), {9 * t, 0, 0});
        // Control points at 0, 3, 6 and 9 are 3 apart, and a cubic's derivative is three times
        // that step, hence 9 for each t.
        ExpectNear(line.EvaluateTangent(t), {9, 0, 0}, 1e-3f);  // not normalised
        ExpectNear(line.EvaluateUpVector(t), Vector3::up());
    }
    ExpectNear(line.EvaluatePosition(-1.0f), {0, 0, 0});  // open splines clamp
    ExpectNear(line.EvaluatePosition(2.0f), {9, 0, 0});
}

TEST(Spline, TangentsLiveInTheKnotsFrame) {
    // Knots facing +X (yaw 90), tangents along their local forward.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    // Yaw 90 turns the local (0, 0, 3) into (3, 0, 0), so the control points sit at x = 0, 3, 6
    // and 9. Were the rotation ignored, the curve would swing off the axis into z.
    const Spline line({BezierKnot({0, 0, 0}, {0, 0, -3}, {0, 0, 3}, yaw),
                       BezierKnot({9, 0, 0}, {0, 0, -3}, {0, 0, 3}, yaw)});
    for (float t : {0.2f, 0.5f, 0.9f})
        ExpectNear(line.EvaluatePosition(t), {9 * t, 0, 0});
    ExpectNear(line.knot(0).OutControlPoint(), {3, 0, 0});
    ExpectNear(line.knot(1).InControlPoint(), {6, 0, 0});
}

TEST(Spline, QuarterCircleLengthAndMidpoint) {
    // Tangent length that lets a cubic follow a quarter of the unit circle closely, 4/3 * (sqrt(2)
    // - 1). The fit is not exact, hence the wider tolerances below.
    const float k = 0.5522847f;
    const Spline arc(
        {BezierKnot({1, 0, 0}, {0, 0, -k}, {0, 0, k}), BezierKnot({0, 0, 1}, {k, 0, 0}, {-k, 0, 0})});
    EXPECT_NEAR(arc.GetLength(), engine::Mathf::PI / 2.0f, 2e-3f);
    const float h = std::sqrt(0.5f);
    ExpectNear(arc.EvaluatePosition(0.5f), {h, 0, h}, 1e-3f);
    // Arc-length pacing: a quarter of the way is near 22.5 degrees round the circle.
    const Vector3 quarter = arc.EvaluatePosition(0.25f);
    // The tolerance is tight enough to tell the pacings apart: feeding 0.25 straight into the
    // cubic would land at about 22.9 degrees.
    EXPECT_NEAR(std::atan2(quarter.z, quarter.x) * engine::Mathf::Rad2Deg, 22.5f, 0.3f);
}

TEST(Spline, KnotToTAndCurveLookup) {
    const Spline line = StraightLine({0, 3, 9});
    EXPECT_EQ(line.curveCount(), 2);
    EXPECT_NEAR(line.KnotToT(0), 0.0f, 1e-6f);
    // The curves are 3 and 6 long, so the middle knot lies at 3/9 of the way.
    EXPECT_NEAR(line.KnotToT(1), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(line.ConvertIndexUnit(2), 1.0f, 1e-6f);
    // An index past the last knot is held at the end.
    EXPECT_NEAR(line.ConvertIndexUnit(99), 1.0f, 1e-6f);
    float curveT = -1.0f;
    // t = 0.5 is 4.5 along the line, which is 1.5 into the second curve of length 6, so its own t
    // is 0.25. In the same way 0.1 is 0.9 into the first curve of 3, giving 0.3.
    EXPECT_EQ(line.SplineToCurveT(0.5f, curveT), 1);
    EXPECT_NEAR(curveT, 0.25f, 1e-4f);
    EXPECT_EQ(line.SplineToCurveT(0.1f, curveT), 0);
    EXPECT_NEAR(curveT, 0.3f, 1e-4f);
    // The very end belongs to the last curve at t = 1, not to a curve index past the end.
    EXPECT_EQ(line.SplineToCurveT(1.0f, curveT), 1);
    EXPECT_NEAR(curveT, 1.0f, 1e-6f);
}

TEST(Spline, ClosedSplineWrapsAndAddsTheClosingCurve) {
    Spline loop({BezierKnot({0, 0, 0}), BezierKnot({4, 0, 0}), BezierKnot({4, 0, 4}), BezierKnot({0, 0, 4})},
                true);
    EXPECT_EQ(loop.curveCount(), 4);
    EXPECT_NEAR(loop.GetLength(), 16.0f, 1e-3f);  // zero tangents: straight sides
    ExpectNear(loop.EvaluatePosition(1.25f), loop.EvaluatePosition(0.25f));
    ExpectNear(loop.EvaluatePosition(-0.25f), loop.EvaluatePosition(0.75f));
    // 0.875 of 16 is 14, which is 2 along the closing side from (0, 0, 4) back to the first knot.
    ExpectNear(loop.EvaluatePosition(0.875f), {0, 0, 2}, 1e-3f);  // on the closing side
    // On a closed loop the index one past the last knot means the end of the closing curve, so it
    // gives 1 and not 0.
    EXPECT_NEAR(loop.KnotToT(4), 1.0f, 1e-6f);
    EXPECT_NEAR(loop.KnotToT(2), 0.5f, 1e-5f);
    // Opening the loop drops the closing side of 4, so the stored length must go from 16 to 12.
    loop.SetClosed(false);
    EXPECT_EQ(loop.curveCount(), 3);
    EXPECT_NEAR(loop.GetLength(), 12.0f, 1e-3f);
}

TEST(Spline, UpVectorBlendsKnotRotations) {
    const Spline rolled({BezierKnot({0, 0, 0}, {0, 0, -1}, {0, 0, 1}),
                         BezierKnot({0, 0, 3}, {0, 0, -1}, {0, 0, 1}, Quaternion::Euler(0, 0, 90))});
    ExpectNear(rolled.EvaluateUpVector(0.0f), Vector3::up());
    ExpectNear(rolled.EvaluateUpVector(1.0f), Vector3::left());
    const float h = std::sqrt(0.5f);
    ExpectNear(rolled.EvaluateUpVector(0.5f), {-h, h, 0}, 1e-3f);
}

TEST(Spline, EditsRebuildTheLengthTable) {
    Spline line = StraightLine({0, 9});
    // The length is read before the first edit and after each later change of shape, so a value
    // left over from the previous shape would show.
    EXPECT_NEAR(line.GetLength(), 9.0f, 1e-4f);
    line.SetKnot(0, BezierKnot({0, 0, 0}));
    line.SetKnot(1, BezierKnot({0, 0, 12}));
    EXPECT_NEAR(line.GetLength(), 12.0f, 1e-3f);
    line.AddKnot(BezierKnot({5, 0, 12}));
    EXPECT_NEAR(line.GetLength(), 17.0f, 1e-3f);
    ExpectNear(line.EvaluatePosition(1.0f), {5, 0, 12});
    // Removing the first knot leaves just the side of 5. The knot inserted next at z = 2 adds a
    // side of 10, for a total of 15.
    line.RemoveKnotAt(0);
    EXPECT_NEAR(line.GetLength(), 5.0f, 1e-3f);
    line.InsertKnot(0, BezierKnot({0, 0, 2}));
    EXPECT_NEAR(line.GetLength(), 15.0f, 1e-3f);
    line.Clear();
    EXPECT_EQ(line.GetLength(), 0.0f);
}

TEST(Spline, DegenerateSplinesNeverDivideByZero) {
    const Spline empty;
    EXPECT_EQ(empty.GetLength(), 0.0f);
    EXPECT_TRUE(empty.EvaluatePosition(0.5f) == Vector3::zero());
    EXPECT_TRUE(empty.EvaluateTangent(0.5f) == Vector3::zero());
    EXPECT_TRUE(empty.EvaluateUpVector(0.5f) == Vector3::zero());
    // Both outputs start at values that cannot be the answer, which proves that the query writes
    // them even for an empty spline.
    Vector3 nearest(9, 9, 9);
    float t = -1.0f;
    empty.GetNearestPoint({1, 2, 3}, nearest, t);
    EXPECT_TRUE(nearest == Vector3::zero());
    EXPECT_EQ(t, 0.0f);

    const Spline single({BezierKnot({1, 2, 3})});
    EXPECT_EQ(single.GetLength(), 0.0f);
    EXPECT_TRUE(single.EvaluatePosition(0.7f) == Vector3(1, 2, 3));
    EXPECT_NEAR(single.GetNearestPoint({1, 2, 5}, nearest, t), 2.0f, 1e-6f);
    EXPECT_TRUE(nearest == Vector3(1, 2, 3));

    // Two knots on one spot do form a curve, but its length is 0, so a plain distance divided by
    // length would be 0/0.
    const Spline point({BezierKnot({1, 1, 1}), BezierKnot({1, 1, 1})});
    EXPECT_EQ(point.GetLength(), 0.0f);
    EXPECT_TRUE(point.EvaluatePosition(0.5f) == Vector3(1, 1, 1));
    EXPECT_TRUE(IsFinite(point.EvaluateTangent(0.5f)));
    EXPECT_TRUE(std::isfinite(point.KnotToT(1)));
    point.GetNearestPoint({0, 0, 0}, nearest, t);
    EXPECT_TRUE(nearest == Vector3(1, 1, 1));

    // A zero-length curve in the middle of a real one.
    const Spline stutter(
        {BezierKnot({0, 0, 0}), BezierKnot({3, 0, 0}), BezierKnot({3, 0, 0}), BezierKnot({6, 0, 0})});
    EXPECT_NEAR(stutter.GetLength(), 6.0f, 1e-4f);
    // The steps pass the area around t = 0.5, where the zero-length curve sits, and x must keep
    // growing evenly across it.
    for (float s = 0.0f; s <= 1.0f; s += 0.05f) {
        const Vector3 p = stutter.EvaluatePosition(s);
        EXPECT_TRUE(IsFinite(p));
        EXPECT_NEAR(p.x, 6.0f * s, 1e-3f);
    }
    // The middle curve adds no distance, so its end knot is still at 3/6.
    EXPECT_NEAR(stutter.KnotToT(2), 0.5f, 1e-5f);
}

TEST(Spline, NearestPointOnAStraightSpline) {
    const Spline line = StraightLine({0, 9});
    struct Case {
        Vector3 query;
        Vector3 nearest;
        float t;
        float distance;
    };
    // Two queries beside the line and one past each end; those past an end must give the end knot
    // itself, as with sqrt(4 + 1) from (-2, 1, 0).
    const Case cases[] = {
        {{4, 3, 0}, {4, 0, 0}, 4.0f / 9.0f, 3.0f},
        {{8.5f, 0, -2}, {8.5f, 0, 0}, 8.5f / 9.0f, 2.0f},
        {{-2, 1, 0}, {0, 0, 0}, 0.0f, std::sqrt(5.0f)},
        {{12, 0, 0}, {9, 0, 0}, 1.0f, 3.0f},
    };
    for (const Case& c : cases) {
        Vector3 nearest;
        float t = -1.0f;
        const float d = line.GetNearestPoint(c.query, nearest, t);
        ExpectNear(nearest, c.nearest, 1e-3f);
        EXPECT_NEAR(t, c.t, 1e-4f);
        EXPECT_NEAR(d, c.distance, 1e-3f);
    }
}

// Compares the search with a brute-force scan on a curve that swings from side to side, where a
// search that settles for the first local minimum could pick the wrong bend.
TEST(Spline, NearestPointOnAWindingSplineMatchesDenseSampling) {
    std::vector<BezierKnot> knots;
    for (int i = 0; i < 20; ++i) {
        const float x = i * 3.0f;
        const float z = std::sin(i * 0.9f) * 4.0f;
        knots.emplace_back(Vector3(x, 0, z), Vector3(-1, 0, 0), Vector3(1, 0, 0));
    }
    const Spline spline(knots);
    const Vector3 queries[] = {{10, 0, 3}, {31, 2, -5}, {50, 0, 0}, {-3, 0, 0}, {57.5f, 0, 6}};
    for (const Vector3& q : queries) {
        // Starts above any distance that can occur here. Squares are compared in the loop, so one
        // square root afterwards is enough.
        float bestSq = 1e30f;
        for (int i = 0; i <= 20000; ++i) {
            bestSq = std::min(bestSq, (spline.EvaluatePosition(i / 20000.0f) - q).sqrMagnitude());
        }
        Vector3 nearest;
        float t = 0.0f;
        const float d = spline.GetNearestPoint(q, nearest, t);
        EXPECT_NEAR(d, std::sqrt(bestSq), 5e-3f) << q.x << "," << q.z;
        // The three results must describe one point: t evaluates to nearest, and d is its distance
        // from the query.
        ExpectNear(nearest, spline.EvaluatePosition(t), 1e-4f);
        EXPECT_NEAR(Vector3::Distance(nearest, q), d, 1e-4f);
    }
}

TEST(Spline, NearestPointOnAClosedSplineFindsTheSeam) {
    const Spline loop(
        {BezierKnot({0, 0, 0}), BezierKnot({4, 0, 0}), BezierKnot({4, 0, 4}), BezierKnot({0, 0, 4})}, true);
    Vector3 nearest;
    float t = -1.0f;
    EXPECT_NEAR(loop.GetNearestPoint({-1, 0, 0.5f}, nearest, t), 1.0f, 1e-3f);
    ExpectNear(nearest, {0, 0, 0.5f}, 1e-3f);
    // The closing side runs from z = 4 down to 0, so z = 0.5 is half a unit before the seam: 15.5
    // / 16 = 0.96875. A search that skipped the closing curve would miss it.
    EXPECT_NEAR(t, 1.0f - 0.5f / 16.0f, 1e-4f);
    EXPECT_GE(t, 0.0f);
    EXPECT_LT(t, 1.0f);
}

}  // namespace
