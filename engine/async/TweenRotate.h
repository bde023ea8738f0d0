#pragma once

#include "engine/async/Tweener.h"
#include "engine/core/Transform.h"

namespace engine {

// A transform's rotation (world or local) tweened through Euler angles in degrees.
class TweenRotate : public Tweener<Vector3> {
public:
    TweenRotate(Transform* transform, const Vector3& endEuler, double seconds, RotateMode mode, bool local);

protected:
    Vector3 Read() override;
    void Write(const Vector3& euler) override;
    Vector3 ChangeBetween(const Vector3& from, const Vector3& to) const override;

private:
    Quaternion Current() const;
    void Set(const Quaternion& q);

    Handle<Transform> _transform;
    RotateMode _mode;
    bool _local;
    Quaternion _base;  // LocalAxisAdd turns from here
};

}  // namespace engine
