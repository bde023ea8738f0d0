/*
 * Rotates a transform by animating Euler angles through the Vector3 tweener, replacing how values
 * are read, written and subtracted. The mode decides whether the angles are absolute or an offset
 * from a base rotation.
 */
#include "engine/async/TweenRotate.h"

#include "engine/math/Mathf.h"

namespace engine {

TweenRotate::TweenRotate(Transform* transform, const Vector3& endEuler, double seconds, RotateMode mode,
                         bool local)
    : Tweener<Vector3>(nullptr, nullptr, endEuler, seconds),
      _transform(transform),
      _mode(mode),
      _local(local) {
    SetTarget(transform);
    // Added about the object's own axes, the end value is always an offset.
    if (mode == RotateMode::LocalAxisAdd) relative = true;
}

Quaternion TweenRotate::Current() const {
    Transform* t = _transform.get();
    if (!t) return Quaternion::identity();
    return _local ? t->localRotation() : t->rotation();
}

void TweenRotate::Set(const Quaternion& q) {
    Transform* t = _transform.get();
    if (!t) return;
    if (_local)
        t->SetLocalRotation(q);
    else
        t->SetRotation(q);
}

Vector3 TweenRotate::Read() {
    if (_mode == RotateMode::LocalAxisAdd) {
        // The base is kept here and the animated value starts at zero; Write then multiplies the
        // offset onto it, so Read has to come first.
        _base = Current();
        return Vector3::zero();
    }
    return Current().eulerAngles();
}

void TweenRotate::Write(const Vector3& euler) {
    if (_mode == RotateMode::LocalAxisAdd)
        Set(_base * Quaternion::Euler(euler));
    else
        Set(Quaternion::Euler(euler));
}

Vector3 TweenRotate::ChangeBetween(const Vector3& from, const Vector3& to) const {
    // From 350 to 10 degrees, the plain difference is -340, while Fast takes the short way, +20,
    // on each axis separately.
    if (_mode != RotateMode::Fast) return to - from;
    return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y),
            Mathf::DeltaAngle(from.z, to.z)};
}

}  // namespace engine
