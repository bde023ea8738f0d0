#pragma once

#include "engine/async/TweenCore.h"
#include "engine/core/Transform.h"

namespace engine {

// Moves a transform to an end point in `jumps` hops of height `power` above the straight line.
class TweenJump : public TweenCore {
public:
    TweenJump(Transform* transform, const Vector3& end, float power, int jumps, double seconds, bool snapping,
              bool local);

protected:
    void Startup() override;
    void ApplyAt(int loopIndex, int increments, float progress) override;
    float SpeedDistance() const override { return Vector3::Distance(_start, _end); }

private:
    Handle<Transform> _transform;
    Vector3 _start;
    Vector3 _end;
    float _power;
    int _jumps;
    bool _snapping;
    bool _local;
};

}  // namespace engine
