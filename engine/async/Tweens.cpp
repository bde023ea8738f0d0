/*
 * Builds the tweens that callers ask for and hands them to the current engine's runner. Each
 * factory makes a core with its start, end and duration, registers it through Start and returns a
 * handle, so the tween takes its first step in a later frame and can still be configured by the
 * caller until then. Transform shortcuts first check for null and go through weakly held handles,
 * which lets a transform be destroyed while its tween is still listed. The calls for killing,
 * completing and querying pass straight to the runner.
 */
#include "engine/async/Tweens.h"

#include <memory>

#include "engine/async/SequenceCore.h"
#include "engine/async/TweenJump.h"
#include "engine/async/TweenPath.h"
#include "engine/async/TweenPunch.h"
#include "engine/async/TweenRotate.h"
#include "engine/async/TweenRunner.h"
#include "engine/async/TweenShake.h"
#include "engine/async/Tweener.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Looked up on each call and not cached, so it follows whichever engine is current.
TweenRunner& Runner() {
    return Engine::Current().Service<TweenRunner>();
}

// Adding stamps the frame and the default clock on the core, so settings that differ from the
// default clock are made on the returned handle.
Tween Start(const std::shared_ptr<TweenCore>& core) {
    Runner().Add(core);
    return Tween(core);
}

// No target is set, so the calls that work by target do not find these tweens unless one is given
// later; KillAll still reaches them.
template <class T>
Tween Value(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration) {
    return Start(std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration));
}

// On false the callers return an empty Tween and add nothing to the runner, so a missing transform
// costs a log line and not a crash.
bool Check(const Transform* transform, const char* what) {
    if (transform) return true;
    Debug::LogError(std::string("tween: ") + what + " on a missing transform; nothing tweened");
    return false;
}

// A transform shortcut: reads and writes through a checked handle, targeted at the transform.
template <class T, class Get, class Set>
Tween OnTransform(Transform* transform, const T& end, float duration, bool snapping, Get get, Set set) {
    // Both lambdas hold the handle and not the pointer, so each read or write can find out that
    // the transform is gone.
    Handle<Transform> handle(transform);
    auto core = std::make_shared<Tweener<T>>(
        [handle, get]() {
            Transform* t = handle.get();
            // A destroyed transform reads as a default value; the matching write does nothing.
            return t ? get(*t) : T{};
        },
        [handle, set](const T& v) {
            if (Transform* t = handle.get()) set(*t, v);
        },
        end, duration);
    core->snapping = snapping;
    // The target is the Transform itself, so Kill and IsTweening must be given that pointer and
    // not its game object. It also lets the runner drop the tween quietly once the transform is
    // destroyed.
    core->SetTarget(transform);
    return Start(core);
}

// The x, y or z of a vector by number.
float& AxisOf(Vector3& v, int axis) {
    // Returns a reference into the vector passed in, so an assignment changes that vector. Any
    // number other than 0 or 1 means z.
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// Tweens a single float, so snapping rounds this axis alone and leaves the other two as they are.
Tween MoveAxis(Transform* transform, int axis, bool local, float end, float duration, bool snapping) {
    if (!Check(transform, "an axis move")) return Tween();
    return OnTransform<float>(
        transform, end, duration, snapping,
        [axis, local](Transform& t) {
            Vector3 p = local ? t.localPosition() : t.position();
            return AxisOf(p, axis);
        },
        [axis, local](Transform& t, const float& v) {
            // The other axes are read fresh, so other tweens or code may move them meanwhile.
            Vector3 p = local ? t.localPosition() : t.position();
            AxisOf(p, axis) = v;
            if (local)
                t.SetLocalPosition(p);
            else
                t.SetPosition(p);
        });
}

// Reads the whole scale again at each write and replaces one component, so ScaleX and ScaleY can
// run on one transform together. Scale exists only in local space here, hence no local flag.
Tween ScaleAxis(Transform* transform, int axis, float end, float duration) {
    if (!Check(transform, "an axis scale")) return Tween();
    return OnTransform<float>(
        transform, end, duration, false,
        [axis](Transform& t) {
            Vector3 s = t.localScale();
            return AxisOf(s, axis);
        },
        [axis](Transform& t, const float& v) {
            Vector3 s = t.localScale();
            AxisOf(s, axis) = v;
            t.SetLocalScale(s);
        });
}

// Nothing to move: only its callbacks, OnComplete above all.
class DelayedCallCore : public TweenCore {
protected:
    void ApplyAt(int, int, float) override {}
};

}  // namespace

// The public overloads fix the value type, so a caller can pass lambdas, which the template could
// not deduce T from.
Tween Tweens::To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
                 float duration) {
    return Value<float>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<int()> getter, std::function<void(const int&)> setter, int end,
                 float duration) {
    return Value<int>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                 const Vector2& end, float duration) {
    return Value<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                 const Vector3& end, float duration) {
    return Value<Vector3>(std::move(getter), std::move(setter), end, duration);
}
// Blends as a rotation through the quaternion arithmetic, not component by component.
Tween Tweens::To(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                 const Quaternion& end, float duration) {
    return Value<Quaternion>(std::move(getter), std::move(setter), end, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                 float duration) {
    return Value<Color>(std::move(getter), std::move(setter), end, duration);
}

// Has no variable behind it: the getter returns the captured start value whenever it is read, and
// each step's value goes only to the callback.
Tween Tweens::VirtualFloat(float from, float to, float duration, std::function<void(float)> onValue) {
    return Value<float>([from] { return from; },
                        [onValue = std::move(onValue)](const float& v) {
                            // Calling an empty std::function throws, so a missing callback is
                            // skipped.
                            if (onValue) onValue(v);
                        },
                        to, duration);
}

// The start position is read when the tween starts, after any delay, so movement before then is
// taken into account.
Tween Tweens::Move(Transform* transform, const Vector3& end, float duration, bool snapping) {
    if (!Check(transform, "a move")) return Tween();
    return OnTransform<Vector3>(
        transform, end, duration, snapping, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

// Works in the parent's space, so the object keeps following a moving parent while it tweens.
Tween Tweens::LocalMove(Transform* transform, const Vector3& end, float duration, bool snapping) {
    if (!Check(transform, "a local move")) return Tween();
    return OnTransform<Vector3>(
        transform, end, duration, snapping, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

// The axis shortcuts number x, y and z as 0, 1 and 2; the flag after the number picks local over
// world space.
Tween Tweens::MoveX(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 0, false, end, duration, snapping);
}
Tween Tweens::MoveY(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 1, false, end, duration, snapping);
}
Tween Tweens::MoveZ(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 2, false, end, duration, snapping);
}
Tween Tweens::LocalMoveX(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 0, true, end, duration, snapping);
}
Tween Tweens::LocalMoveY(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 1, true, end, duration, snapping);
}
Tween Tweens::LocalMoveZ(Transform* transform, float end, float duration, bool snapping) {
    return MoveAxis(transform, 2, true, end, duration, snapping);
}

// The end stays in Euler angles instead of becoming a quaternion here, because the mode decides
// how far to turn: 720° is two full spins in FastBeyond360, which a single end rotation could not
// express.
Tween Tweens::Rotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode) {
    if (!Check(transform, "a rotation")) return Tween();
    return Start(std::make_shared<TweenRotate>(transform, endEuler, duration, mode, false));
}

Tween Tweens::LocalRotate(Transform* transform, const Vector3& endEuler, float duration, RotateMode mode) {
    if (!Check(transform, "a local rotation")) return Tween();
    return Start(std::make_shared<TweenRotate>(transform, endEuler, duration, mode, true));
}

// The rotation to reach is worked out when the tween starts, from where the transform is at that
// moment. The point is captured by value, so neither a moving goal nor later movement of the
// transform changes the turn under way.
Tween Tweens::LookAt(Transform* transform, const Vector3& towards, float duration, AxisConstraint axis,
                     const Vector3& up) {
    if (!Check(transform, "a look-at")) return Tween();
    Handle<Transform> handle(transform);
    // Uses rotations and not Euler angles, so the turn goes directly from one facing to the other.
    // The identity passed as the end is a placeholder that endFromStart replaces.
    auto core = std::make_shared<Tweener<Quaternion>>(
        [handle] { return handle ? handle->rotation() : Quaternion::identity(); },
        [handle](const Quaternion& q) {
            if (Transform* t = handle.get()) t->SetRotation(q);
        },
        Quaternion::identity(), duration);
    core->endFromStart = [handle, towards, axis, up](const Quaternion& start) {
        Transform* t = handle.get();
        // Returning the start gives a tween with no change, as there is no position to look from.
        if (!t) return start;
        Vector3 direction = towards - t->position();
        // Dropping a component keeps the look direction in the plane of the other two. From the
        // origin towards (3, 5, 4), constraint Y leaves (3, 0, 4), so the object turns without
        // tilting up.
        if (axis == AxisConstraint::X) direction.x = 0.0f;
        if (axis == AxisConstraint::Y) direction.y = 0.0f;
        if (axis == AxisConstraint::Z) direction.z = 0.0f;
        // Already there (or looking at itself): keep the rotation.
        if (direction.sqrMagnitude() < 1e-10f) return start;
        return Quaternion::LookRotation(direction, up);
    };
    // Needed by hand because this core does not go through OnTransform; the target has to be set
    // before the runner can check it.
    core->SetTarget(transform);
    return Start(core);
}

Tween Tweens::Scale(Transform* transform, const Vector3& end, float duration) {
    if (!Check(transform, "a scale")) return Tween();
    return OnTransform<Vector3>(
        transform, end, duration, false, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

// The same factor goes to all three axes, so an uneven scale ends up even. The null check is left
// to the vector overload.
Tween Tweens::Scale(Transform* transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}
Tween Tweens::ScaleX(Transform* transform, float end, float duration) {
    return ScaleAxis(transform, 0, end, duration);
}
Tween Tweens::ScaleY(Transform* transform, float end, float duration) {
    return ScaleAxis(transform, 1, end, duration);
}
Tween Tweens::ScaleZ(Transform* transform, float end, float duration) {
    return ScaleAxis(transform, 2, end, duration);
}

// The last argument picks the space: false here for world, true in LocalJump.
Tween Tweens::Jump(Transform* transform, const Vector3& end, float power, int jumps, float duration,
                   bool snapping) {
    if (!Check(transform, "a jump")) return Tween();
    return Start(std::make_shared<TweenJump>(transform, end, power, jumps, duration, snapping, false));
}

Tween Tweens::LocalJump(Transform* transform, const Vector3& end, float power, int jumps, float duration,
                        bool snapping) {
    if (!Check(transform, "a local jump")) return Tween();
    return Start(std::make_shared<TweenJump>(transform, end, power, jumps, duration, snapping, true));
}

// The waypoints are taken by value and moved on, so the tween owns its list and the caller may
// change or drop theirs.
Tween Tweens::Path(Transform* transform, std::vector<Vector3> waypoints, float duration, PathMode mode) {
    if (!Check(transform, "a path")) return Tween();
    return Start(std::make_shared<TweenPath>(transform, std::move(waypoints), duration, mode, false));
}

Tween Tweens::LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration, PathMode mode) {
    if (!Check(transform, "a local path")) return Tween();
    return Start(std::make_shared<TweenPath>(transform, std::move(waypoints), duration, mode, true));
}

// Position, rotation and scale share one core, told apart by the part; only position passes a
// snapping choice, the others fix it to false.
Tween Tweens::PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato,
                            float elasticity, bool snapping) {
    if (!Check(transform, "a position punch")) return Tween();
    return Start(std::make_shared<TweenPunch>(transform, TweenTransformPart::Position, punch, duration,
                                              vibrato, elasticity, snapping));
}

Tween Tweens::PunchRotation(Transform* transform, const Vector3& punch, float duration, int vibrato,
                            float elasticity) {
    if (!Check(transform, "a rotation punch")) return Tween();
    return Start(std::make_shared<TweenPunch>(transform, TweenTransformPart::Rotation, punch, duration,
                                              vibrato, elasticity, false));
}

Tween Tweens::PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato,
                         float elasticity) {
    if (!Check(transform, "a scale punch")) return Tween();
    return Start(std::make_shared<TweenPunch>(transform, TweenTransformPart::Scale, punch, duration, vibrato,
                                              elasticity, false));
}

// Duration comes before strength here but after it in the core's constructor, so the two must be
// swapped when passing them on.
Tween Tweens::ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    if (!Check(transform, "a position shake")) return Tween();
    return Start(std::make_shared<TweenShake>(transform, TweenTransformPart::Position, strength, duration,
                                              vibrato, randomness, snapping, fadeOut));
}

// One number serves for all axes: 2 becomes (2, 2, 2), which with a unit direction gives offsets
// at most 2 long.
Tween Tweens::ShakePosition(Transform* transform, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, randomness,
                         snapping, fadeOut);
}

// Strength is in Euler degrees. Snapping is fixed to false, as the shake applies it to positions
// only.
Tween Tweens::ShakeRotation(Transform* transform, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    if (!Check(transform, "a rotation shake")) return Tween();
    return Start(std::make_shared<TweenShake>(transform, TweenTransformPart::Rotation, strength, duration,
                                              vibrato, randomness, false, fadeOut));
}

Tween Tweens::ShakeRotation(Transform* transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    return ShakeRotation(transform, duration, Vector3(strength, strength, strength), vibrato, randomness,
                         fadeOut);
}

// Does not use Start because the caller needs a Sequence handle. The runner skips a tween in the
// frame it was made, which leaves the rest of this frame for adding members before the first step.
Sequence Tweens::CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    Runner().Add(core);
    return Sequence(core);
}

// The wait is the tween's delay, and the callback is its completion. No target is set, so it is
// not tied to the life of any object.
Tween Tweens::DelayedCall(float seconds, TweenCallback callback) {
    auto core = std::make_shared<DelayedCallCore>();
    // Zero and negative times become no delay; even then the call does not happen inside this
    // function, as the runner steps the tween in a later frame.
    core->delay = seconds > 0.0f ? seconds : 0.0;
    core->onComplete = std::move(callback);
    return Start(core);
}

Tween Tweens::DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale) {
    // The clock can be set only after the tween is made, because adding it to the runner writes
    // the default over it.
    Tween tween = DelayedCall(seconds, std::move(callback));
    tween.SetUpdate(ignoreTimeScale);
    return tween;
}

// Returns how many top-level tweens were hit; a null target hits none.
int Tweens::Kill(const Object* target, bool complete) {
    return Runner().Kill(target, complete);
}
int Tweens::Kill(const std::string& id, bool complete) {
    return Runner().Kill(id, complete);
}
int Tweens::KillAll(bool complete) {
    return Runner().KillAll(complete);
}
int Tweens::Complete(const Object* target) {
    return Runner().Complete(target);
}
int Tweens::Complete(const std::string& id) {
    return Runner().Complete(id);
}
// Paused tweens count as tweening, since only being active is tested.
bool Tweens::IsTweening(const Object* target) {
    return Runner().IsTweening(target);
}
bool Tweens::IsTweening(const std::string& id) {
    return Runner().IsTweening(id);
}
// Applies to tweens added from now on; those already running keep the clock they were given.
void Tweens::SetDefaultIgnoreTimeScale(bool ignore) {
    Runner().defaultIgnoreTimeScale = ignore;
}
bool Tweens::defaultIgnoreTimeScale() {
    return Runner().defaultIgnoreTimeScale;
}
int Tweens::activeCount() {
    return Runner().activeCount();
}

}  // namespace engine
