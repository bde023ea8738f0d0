#pragma once

#include "engine/async/TweenCore.h"
#include "engine/core/Transform.h"

namespace engine {

enum class TweenTransformPart { Position, Rotation, Scale };

// Knocks a transform's local position, rotation (Euler degrees) or scale by `punch` and lets it swing
// back to where it was: `vibrato` swings, each smaller, the swings past the rest value `elasticity` (0..1)
// as big as those towards the punch.
class TweenPunch : public TweenCore {
public:
    TweenPunch(Transform* transform, TweenTransformPart part, const Vector3& punch, double seconds,
               int vibrato, float elasticity, bool snapping);

    // The offset from rest, as a fraction of the punch, at time fraction t.
    static float Swing(float t, int vibrato, float elasticity);

protected:
    void Startup() override;
    void ApplyAt(int loopIndex, int increments, float progress) override;
    void ApplyRewound() override;

private:
    void WriteOffset(const Vector3& offset);

    Handle<Transform> _transform;
    TweenTransformPart _part;
    Vector3 _punch;
    int _vibrato;
    float _elasticity;
    bool _snapping;
    Vector3 _startVector;
    Quaternion _startRotation;
};

}  // namespace engine
