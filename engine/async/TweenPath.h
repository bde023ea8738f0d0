#pragma once

#include <vector>

#include "engine/async/TweenCore.h"
#include "engine/async/TweenTypes.h"
#include "engine/core/Transform.h"

namespace engine {

// Moves a transform along a Catmull-Rom curve from where it stands through the waypoints, at even speed
// along the curve's length (each span measured in `resolution` pieces).
class TweenPath : public TweenCore {
public:
    static constexpr int kResolution = 10;
    static constexpr float kLookAhead = 0.02f;

    TweenPath(Transform* transform, std::vector<Vector3> waypoints, double seconds, PathMode mode,
              bool local);

    // Turns the transform to look along the path, `lookAhead` of its length ahead.
    bool orientToPath = false;
    float lookAhead = kLookAhead;

    // The point at a fraction 0..1 of the path's length; the path's first point when it has no length.
    Vector3 PointAt(float fraction) const;
    float length() const { return _length; }

protected:
    void Startup() override;
    void ApplyAt(int loopIndex, int increments, float progress) override;
    float SpeedDistance() const override { return _length; }

private:
    Vector3 CurvePoint(int span, float t) const;

    Handle<Transform> _transform;
    std::vector<Vector3> _waypoints;
    std::vector<Vector3> _points;       // start, then the waypoints
    std::vector<float> _sampleLengths;  // cumulative length at each sample, kResolution per span
    float _length = 0.0f;
    PathMode _mode;
    bool _local;
};

}  // namespace engine
