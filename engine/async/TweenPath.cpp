/*
 * Builds a smooth curve through the start position and the waypoints, then places the transform
 * along it by distance. Startup fixes the points and fills a table of cumulative lengths. PointAt
 * searches that table to turn a fraction of the length into a span and a curve parameter, which
 * CurvePoint evaluates. ApplyAt writes the position and, if asked, a rotation along the path.
 */
#include "engine/async/TweenPath.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

TweenPath::TweenPath(Transform* transform, std::vector<Vector3> waypoints, double seconds, PathMode mode,
                     bool local)
    : _transform(transform), _waypoints(std::move(waypoints)), _mode(mode), _local(local) {
    duration = seconds;
    SetTarget(transform);
}

void TweenPath::Startup() {
    Transform* t = _transform.get();
    // Without a transform `_points` stays empty, which PointAt and ApplyAt both check for.
    if (!t) return;
    const Vector3 start = _local ? t->localPosition() : t->position();
    _points.clear();
    _points.push_back(start);
    for (const Vector3& w : _waypoints)
        _points.push_back(relative ? start + w : w);

    // Holds one leading zero plus kResolution entries per span, so three points give 21. The
    // lengths never decrease, which the binary search in PointAt relies on.
    _sampleLengths.assign(1, 0.0f);
    _length = 0.0f;
    const int spans = static_cast<int>(_points.size()) - 1;
    for (int span = 0; span < spans; ++span) {
        Vector3 previous = _points[span];
        for (int i = 1; i <= kResolution; ++i) {
            const Vector3 p = CurvePoint(span, static_cast<float>(i) / kResolution);
            _length += Vector3::Distance(previous, p);
            _sampleLengths.push_back(_length);
            previous = p;
        }
    }
}

Vector3 TweenPath::CurvePoint(int span, float t) const {
    const int last = static_cast<int>(_points.size()) - 1;
    const Vector3& p1 = _points[span];
    const Vector3& p2 = _points[span + 1];
    // The ends are mirrored so the curve leaves the first point and reaches the last along its chord.
    const Vector3 p0 = span > 0 ? _points[span - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = span + 2 <= last ? _points[span + 2] : p2 * 2.0f - p1;
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1, so neighbouring spans meet exactly at the waypoints.
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vector3 TweenPath::PointAt(float fraction) const {
    if (_points.empty()) return Vector3::zero();
    if (_points.size() < 2 || _length <= 0.0f) return _points.front();
    // The clamp makes eases that overshoot stop at the path's ends.
    const float wanted = Mathf::Clamp01(fraction) * _length;
    // Finds the first sample at or past the wanted length. With samples 1 unit apart, 12.5 gives
    // index 13, so sample 12 and within 0.5: span 1 at t = 0.25.
    const auto it = std::lower_bound(_sampleLengths.begin(), _sampleLengths.end(), wanted);
    size_t index = static_cast<size_t>(it - _sampleLengths.begin());
    if (index == 0) return _points.front();
    if (index >= _sampleLengths.size()) return _points.back();
    const float before = _sampleLengths[index - 1];
    const float piece = _sampleLengths[index] - before;
    const float within = piece > 0.0f ? (wanted - before) / piece : 0.0f;
    const size_t sample = index - 1;
    const int span = static_cast<int>(sample / kResolution);
    const float t = (static_cast<float>(sample % kResolution) + within) / kResolution;
    return CurvePoint(span, t);
}

void TweenPath::ApplyAt(int, int, float progress) {
    Transform* t = _transform.get();
    if (!t || _points.empty()) return;
    const Vector3 p = PointAt(progress);
    if (_local)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
    if (!orientToPath) return;
    // Near the end there is nothing ahead, so the direction comes from just behind.
    const float f = Mathf::Clamp01(progress);
    // At f = 0.99 with a look-ahead of 0.02, the direction runs from the point at 0.97 to the
    // current one.
    const Vector3 direction = f + lookAhead <= 1.0f ? PointAt(f + lookAhead) - p : p - PointAt(f - lookAhead);
    // Too short to give a direction, so the transform keeps its rotation.
    if (direction.sqrMagnitude() < 1e-10f) return;
    Quaternion rotation;
    // Turns about z so that the local x axis points along the path: moving straight up gives 90
    // degrees.
    if (_mode == PathMode::Planar2D)
        rotation = Quaternion::Euler(0.0f, 0.0f, std::atan2(direction.y, direction.x) * Mathf::Rad2Deg);
    else
        rotation = Quaternion::LookRotation(direction);
    if (_local)
        t->SetLocalRotation(rotation);
    else
        t->SetRotation(rotation);
}

}  // namespace engine
