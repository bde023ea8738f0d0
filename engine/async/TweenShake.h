#pragma once

#include <vector>

#include "engine/async/TweenCore.h"
#include "engine/async/TweenPunch.h"

namespace engine {

// Shakes a transform's local position or rotation (Euler degrees) through random offsets of up to
// `strength` per axis, `vibrato` shakes per second, each turning away from the last by up to
// `randomness` degrees, back at rest at the end of every loop. Offsets come from the engine's random
// source; every loop draws new ones, so an endless shake never repeats.
class TweenShake : public TweenCore {
public:
    TweenShake(Transform* transform, TweenTransformPart part, const Vector3& strength, double seconds,
               int vibrato, float randomness, bool snapping, bool fadeOut);

protected:
    void Startup() override;
    void ApplyAt(int loopIndex, int increments, float progress) override;
    void ApplyRewound() override;

private:
    void DrawOffsets();
    void WriteOffset(const Vector3& offset);

    Handle<Transform> _transform;
    TweenTransformPart _part;
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    bool _snapping;
    bool _fadeOut;
    Vector3 _startPosition;
    Quaternion _startRotation;
    std::vector<Vector3> _offsets;  // rest, the shakes, rest
    int _drawnForLoop = -1;
};

}  // namespace engine
