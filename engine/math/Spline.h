#pragma once

#include <array>
#include <vector>

#include "engine/math/BezierKnot.h"
#include "engine/math/Vector3.h"

namespace engine {

// Cubic Bézier spline through its knots; curve i runs from knot i to knot i + 1 (a closed spline adds one
// from the last knot back to the first). Public t in [0, 1] is normalised arc length over the whole
// spline: each curve keeps a table of chord lengths at kLengthSamples even parameter steps, rebuilt
// lazily after any edit, and t maps to a curve parameter by linear interpolation in that table. Open
// splines clamp t to [0, 1]; closed ones wrap it. No knots: zero vectors and length 0. One knot: its
// position, zero tangent, its up.
class Spline {
public:
    static constexpr int kLengthSamples = 32;

    Spline() = default;
    explicit Spline(std::vector<BezierKnot> knots, bool closed = false);

    const std::vector<BezierKnot>& knots() const { return _knots; }
    int knotCount() const { return static_cast<int>(_knots.size()); }
    const BezierKnot& knot(int index) const { return _knots[index]; }
    void SetKnot(int index, const BezierKnot& knot);
    void AddKnot(const BezierKnot& knot);
    void InsertKnot(int index, const BezierKnot& knot);
    void RemoveKnotAt(int index);
    void SetKnots(std::vector<BezierKnot> knots);
    void Clear();
    bool closed() const { return _closed; }
    void SetClosed(bool closed);

    int curveCount() const;
    float GetLength() const;
    float GetCurveLength(int curveIndex) const;

    Vector3 EvaluatePosition(float t) const;
    // Derivative by the curve's own parameter, not normalised.
    Vector3 EvaluateTangent(float t) const;
    // Unit up, interpolated between the two knots' rotated up axes.
    Vector3 EvaluateUpVector(float t) const;

    // Spline t of a knot (its arc-length share of the whole); knot index == knotCount on a closed spline
    // gives 1. Indices are clamped to the valid range.
    float ConvertIndexUnit(int knotIndex) const;
    float KnotToT(int knotIndex) const { return ConvertIndexUnit(knotIndex); }
    // Curve index holding spline t, and the curve's own parameter there. Zero-length splines split t evenly
    // over their curves.
    int SplineToCurveT(float t, float& curveT) const;

    // Nearest point on the spline to point, and its spline t; returns the distance. Coarse pass: samples at
    // t = i / S, i = 0..S, S = resolution · curveCount. Each of the iterations then samples the window of
    // ± one previous spacing around the best t at 2·resolution + 1 even steps (window clamped on an open
    // spline, wrapped on a closed one) and keeps the best. Last, the point is projected onto the chords from
    // the best sample to the samples one final spacing either side; each projection's t is interpolated
    // linearly along its chord and replaces the best t when the spline point there is closer.
    float GetNearestPoint(const Vector3& point, Vector3& nearest, float& t, int resolution = 4,
                          int iterations = 2) const;

private:
    struct CurveTable {
        std::array<float, kLengthSamples + 1> distances{};
    };

    Vector3 CurvePosition(int curve, float u) const;
    Vector3 CurveDerivative(int curve, float u) const;
    void ControlPoints(int curve, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const;
    void EnsureTables() const;
    void Invalidate() { _tablesValid = false; }
    float WrapT(float t) const;

    std::vector<BezierKnot> _knots;
    bool _closed = false;
    mutable std::vector<CurveTable> _tables;
    mutable std::vector<float> _curveStart;  // cumulative length at each curve's start
    mutable float _length = 0.0f;
    mutable bool _tablesValid = false;
};

}  // namespace engine
