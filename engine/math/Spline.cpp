/*
 * Evaluates a chain of cubic Bézier curves by arc length. Edits change the knots and call
 * Invalidate; the next length or t query rebuilds the tables through EnsureTables. Position,
 * tangent and up queries pass t through SplineToCurveT to get a curve and its own parameter, then
 * work on that curve. GetNearestPoint searches by calling EvaluatePosition repeatedly, so it works
 * in the same arc-length t.
 */
#include "engine/math/Spline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

Spline::Spline(std::vector<BezierKnot> knots, bool closed) : _knots(std::move(knots)), _closed(closed) {}

void Spline::SetKnot(int index, const BezierKnot& knot) {
    if (index < 0 || index >= knotCount()) return;
    _knots[index] = knot;
    Invalidate();
}

void Spline::AddKnot(const BezierKnot& knot) {
    _knots.push_back(knot);
    Invalidate();
}

void Spline::InsertKnot(int index, const BezierKnot& knot) {
    // Clamped rather than refused, unlike SetKnot and RemoveKnotAt: an index past the end appends.
    index = std::clamp(index, 0, knotCount());
    _knots.insert(_knots.begin() + index, knot);
    Invalidate();
}

void Spline::RemoveKnotAt(int index) {
    if (index < 0 || index >= knotCount()) return;
    _knots.erase(_knots.begin() + index);
    Invalidate();
}

void Spline::SetKnots(std::vector<BezierKnot> knots) {
    _knots = std::move(knots);
    Invalidate();
}

void Spline::Clear() {
    _knots.clear();
    Invalidate();
}

void Spline::SetClosed(bool closed) {
    _closed = closed;
    Invalidate();
}

int Spline::curveCount() const {
    const int n = knotCount();
    if (n < 2) return 0;
    // A closed spline of two knots has two curves, there and back.
    return _closed ? n : n - 1;
}

void Spline::ControlPoints(int curve, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3) const {
    const BezierKnot& a = _knots[curve];
    // The modulo joins the last knot to the first on a closed spline. The curve must lie in [0,
    // curveCount()), as nothing here checks it.
    const BezierKnot& b = _knots[(curve + 1) % knotCount()];
    p0 = a.position;
    p1 = a.OutControlPoint();
    p2 = b.InControlPoint();
    p3 = b.position;
}

Vector3 Spline::CurvePosition(int curve, float u) const {
    Vector3 p0, p1, p2, p3;
    ControlPoints(curve, p0, p1, p2, p3);
    const float v = 1.0f - u;
    return p0 * (v * v * v) + p1 * (3.0f * v * v * u) + p2 * (3.0f * v * u * u) + p3 * (u * u * u);
}

Vector3 Spline::CurveDerivative(int curve, float u) const {
    Vector3 p0, p1, p2, p3;
    ControlPoints(curve, p0, p1, p2, p3);
    const float v = 1.0f - u;
    return (p1 - p0) * (3.0f * v * v) + (p2 - p1) * (6.0f * v * u) + (p3 - p2) * (3.0f * u * u);
}

// Const, yet it fills the mutable cache, so the first query after an edit writes to the object.
void Spline::EnsureTables() const {
    if (_tablesValid) return;
    const int count = curveCount();
    _tables.assign(count, CurveTable{});
    // One entry more than there are curves: the last holds the total length, which
    // ConvertIndexUnit reads for the end of the spline.
    _curveStart.assign(count + 1, 0.0f);
    _length = 0.0f;
    for (int c = 0; c < count; ++c) {
        CurveTable& table = _tables[c];
        Vector3 previous = CurvePosition(c, 0.0f);
        for (int k = 1; k <= kLengthSamples; ++k) {
            const Vector3 p = CurvePosition(c, static_cast<float>(k) / kLengthSamples);
            table.distances[k] = table.distances[k - 1] + Vector3::Distance(previous, p);
            previous = p;
        }
        _length += table.distances[kLengthSamples];
        _curveStart[c + 1] = _length;
    }
    _tablesValid = true;
}

float Spline::GetLength() const {
    EnsureTables();
    return _length;
}

float Spline::GetCurveLength(int curveIndex) const {
    if (curveIndex < 0 || curveIndex >= curveCount()) return 0.0f;
    EnsureTables();
    return _tables[curveIndex].distances[kLengthSamples];
}

float Spline::WrapT(float t) const {
    if (std::isnan(t)) return 0.0f;
    // On a closed spline t = 1 stays 1 instead of wrapping to 0, so the end of the last curve can
    // be addressed; 1.25 becomes 0.25.
    if (!_closed || (t >= 0.0f && t <= 1.0f)) return Mathf::Clamp01(t);
    return Mathf::Repeat(t, 1.0f);
}

int Spline::SplineToCurveT(float t, float& curveT) const {
    const int count = curveCount();
    curveT = 0.0f;
    if (count == 0) return 0;
    EnsureTables();
    t = WrapT(t);
    // With no length to measure, t is shared evenly: with 3 curves, t = 0.5 scales to 1.5, giving
    // curve 1 at 0.5. At t = 1 the index is held at 2 and the parameter becomes 1.
    if (_length <= 0.0f) {
        const float scaled = t * count;
        const int index = std::min(static_cast<int>(scaled), count - 1);
        curveT = Mathf::Clamp01(scaled - index);
        return index;
    }
    const float d = t * _length;
    // Finds the last curve starting at or before d. The search leaves out the final total: with
    // starts 0, 2, 5 and total 9, d = 9 still gives curve 2.
    const auto after = std::upper_bound(_curveStart.begin(), _curveStart.begin() + count, d);
    const int index = std::clamp(static_cast<int>(after - _curveStart.begin()) - 1, 0, count - 1);
    const auto& distances = _tables[index].distances;
    const float local = d - _curveStart[index];
    const auto above = std::upper_bound(distances.begin(), distances.end(), local);
    // At the curve's full length the search runs off the table; the clamp keeps j + 1 a valid
    // entry, and the fraction then brings the parameter to 1.
    const int j = std::clamp(static_cast<int>(above - distances.begin()) - 1, 0, kLengthSamples - 1);
    const float span = distances[j + 1] - distances[j];
    // Coincident samples have no span, so the fraction falls to 0 instead of dividing by zero.
    const float fraction = span > 0.0f ? Mathf::Clamp01((local - distances[j]) / span) : 0.0f;
    curveT = (static_cast<float>(j) + fraction) / kLengthSamples;
    return index;
}

Vector3 Spline::EvaluatePosition(float t) const {
    if (_knots.empty()) return Vector3::zero();
    if (_knots.size() == 1) return _knots.front().position;
    float u = 0.0f;
    const int curve = SplineToCurveT(t, u);
    return CurvePosition(curve, u);
}

Vector3 Spline::EvaluateTangent(float t) const {
    if (_knots.size() < 2) return Vector3::zero();
    float u = 0.0f;
    const int curve = SplineToCurveT(t, u);
    return CurveDerivative(curve, u);
}

Vector3 Spline::EvaluateUpVector(float t) const {
    if (_knots.empty()) return Vector3::zero();
    if (_knots.size() == 1) return _knots.front().rotation * Vector3::up();
    float u = 0.0f;
    const int curve = SplineToCurveT(t, u);
    const Vector3 from = _knots[curve].rotation * Vector3::up();
    const Vector3 to = _knots[(curve + 1) % knotCount()].rotation * Vector3::up();
    // Slerp follows the curve's own parameter u, so the up vector matches the knots' axes at both
    // ends of the curve.
    return Vector3::Slerp(from, to, u).normalized();
}

float Spline::ConvertIndexUnit(int knotIndex) const {
    const int count = curveCount();
    if (count == 0) return 0.0f;
    // The upper limit is the curve count, which on an open spline is the last knot and on a closed
    // one the return to the first; both give 1.
    knotIndex = std::clamp(knotIndex, 0, count);
    EnsureTables();
    if (_length <= 0.0f) return static_cast<float>(knotIndex) / count;
    return _curveStart[knotIndex] / _length;
}

float Spline::GetNearestPoint(const Vector3& point, Vector3& nearest, float& t, int resolution,
                              int iterations) const {
    t = 0.0f;
    if (_knots.size() < 2) {
        nearest = _knots.empty() ? Vector3::zero() : _knots.front().position;
        return Vector3::Distance(point, nearest);
    }
    resolution = std::max(1, resolution);
    // A closed spline's window may run past 0 or 1, since EvaluatePosition wraps it; bestT can
    // therefore leave [0, 1] until the end.
    const auto clampT = [this](float value) { return _closed ? value : Mathf::Clamp01(value); };
    const auto sqrDistanceAt = [&](float value) { return (EvaluatePosition(value) - point).sqrMagnitude(); };

    // Resolution 4 on 3 curves gives 12 steps, 1/12 apart.
    const int coarse = resolution * curveCount();
    float spacing = 1.0f / coarse;
    float bestT = 0.0f;
    float best = sqrDistanceAt(0.0f);
    for (int i = 1; i <= coarse; ++i) {
        const float candidate = static_cast<float>(i) * spacing;
        const float d = sqrDistanceAt(candidate);
        // Strictly less, so among equally near samples the first one tried is kept.
        if (d < best) {
            best = d;
            bestT = candidate;
        }
    }

    const int steps = 2 * resolution;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        const float lo = clampT(bestT - spacing);
        const float hi = clampT(bestT + spacing);
        // An unclamped window is two old spacings wide, so each pass divides the spacing by the
        // resolution: 1/12 becomes 1/48 at resolution 4.
        spacing = (hi - lo) / steps;
        // A window too narrow to split leaves the spacing at zero, which also makes the chord step
        // below skip both sides.
        if (spacing <= 0.0f) break;
        for (int i = 0; i <= steps; ++i) {
            const float candidate = lo + static_cast<float>(i) * spacing;
            const float d = sqrDistanceAt(candidate);
            if (d < best) {
                best = d;
                bestT = candidate;
            }
        }
    }

    // Between samples the spline is close to its chord: project onto the chords either side.
    const Vector3 at = EvaluatePosition(bestT);
    // Held fixed so the second side is still measured from the same sample after the first side
    // has moved bestT.
    const float centerT = bestT;
    for (const float side : {-spacing, spacing}) {
        const float neighbourT = clampT(centerT + side);
        // At the end of an open spline the clamped neighbour is the sample itself, so there is no
        // chord on that side.
        if (neighbourT == centerT) continue;
        const Vector3 chord = EvaluatePosition(neighbourT) - at;
        const float chordSq = chord.sqrMagnitude();
        if (chordSq <= 0.0f) continue;
        const float s = Mathf::Clamp01(Vector3::Dot(point - at, chord) / chordSq);
        const float candidate = centerT + (neighbourT - centerT) * s;
        const float d = sqrDistanceAt(candidate);
        if (d < best) {
            best = d;
            bestT = candidate;
        }
    }

    t = _closed ? WrapT(bestT) : bestT;
    // WrapT keeps 1, but on a closed spline that is the starting point, so the seam is reported as
    // 0.
    if (_closed && t >= 1.0f) t = 0.0f;
    nearest = EvaluatePosition(t);
    return std::sqrt(best);
}

}  // namespace engine
