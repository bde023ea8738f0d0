/*
 * Static entry points for making, finding and ending tweens. The struct holds no data: running
 * tweens and the default clock belong to the current engine's tween runner, so calls made from
 * different places act on the same set. The makers hand back a Tween, or a Sequence from
 * CreateSequence, to adjust or kill directly. The functions near the end reach tweens without that
 * handle, through the object they move or a text id.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Sequence.h"
#include "engine/async/Tween.h"

namespace engine {

// Only declared here. A file that passes a derived pointer to Kill, Complete or IsTweening must
// include that class's own header, because the conversion to Object* needs the full definition.
class Object;
class Transform;

// Makes tweens on the current engine's tween runner. A new tween plays at once (from the next frame's
// tween pass) on scaled time unless the runner's default says unscaled; shortcut tweens on a transform
// take it as their target.
struct Tweens {
    // --- any value through a getter and a setter ---
    static Tween To(std::function<float()> getter, std::function<void(const float&)> setter, float end,
                    float duration);
    // With lambdas for getter and setter, both the float and the int overload can accept the same
    // pair, so the type of `end` decides: 5 picks int, 5.0f picks float, and 5.0 fits both equally
    // well and does not compile. The functions run after this call has returned, so whatever they
    // capture by reference must outlive the tween.
    static Tween To(std::function<int()> getter, std::function<void(const int&)> setter, int end,
                    float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                    const Vector2& end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                    const Vector3& end, float duration);
    static Tween To(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                    const Quaternion& end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                    float duration);
    // A float that exists only for the callback.
    static Tween VirtualFloat(float from, float to, float duration, std::function<void(float)> onValue);

    // --- transform shortcuts ---
    static Tween Move(Transform* transform, const Vector3& end, float duration, bool snapping = false);
    static Tween LocalMove(Transform* transform, const Vector3& end, float duration, bool snapping = false);
    static Tween MoveX(Transform* transform, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform* transform, float end, float duration, bool snapping = false);
    static Tween MoveZ(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform* transform, float end, float duration, bool snapping = false);
    static Tween Rotate(Transform* transform, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Turns to face a world point (flattened along the constrained axis), read when the tween starts.
    static Tween LookAt(Transform* transform, const Vector3& towards, float duration,
                        AxisConstraint axis = AxisConstraint::None, const Vector3& up = Vector3::up());
    static Tween Scale(Transform* transform, const Vector3& end, float duration);
    // Chosen by the type of `end`: one number here, a Vector3 in the overload above.
    static Tween Scale(Transform* transform, float end, float duration);
    static Tween ScaleX(Transform* transform, float end, float duration);
    static Tween ScaleY(Transform* transform, float end, float duration);
    static Tween ScaleZ(Transform* transform, float end, float duration);

    // --- special ---
    static Tween Jump(Transform* transform, const Vector3& end, float power, int jumps, float duration,
                      bool snapping = false);
    // Mind the argument order: power, jumps, duration. Numbers convert silently, so passing 2.0f,
    // 0.5f, 3 compiles and means zero jumps over 3 seconds, not three jumps in half a second.
    static Tween LocalJump(Transform* transform, const Vector3& end, float power, int jumps, float duration,
                           bool snapping = false);
    // The waypoints are taken by value: changing the caller's vector afterwards does not alter the
    // path, and a list no longer needed can be moved in to spare the copy.
    static Tween Path(Transform* transform, std::vector<Vector3> waypoints, float duration,
                      PathMode mode = PathMode::Full3D);
    static Tween LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration,
                           PathMode mode = PathMode::Full3D);
    static Tween PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
    static Tween PunchRotation(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween ShakePosition(Transform* transform, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true);
    // A call with just a transform and a duration lands here, since the Vector3 overload has no
    // default strength.
    static Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    // There is no `snapping` here, so the sixth argument differs from ShakePosition's: a `false`
    // in that place sets fadeOut here but snapping there.
    static Tween ShakeRotation(Transform* transform, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    static Sequence CreateSequence();
    // Calls `callback` after `seconds` (a tween with nothing to move); kill it to cancel.
    static Tween DelayedCall(float seconds, TweenCallback callback);
    // The flag has no default value on purpose of overload choice: with one, a two-argument call
    // would match both forms and fail to compile.
    static Tween DelayedCall(float seconds, TweenCallback callback, bool ignoreTimeScale);

    // --- by target or id (top-level tweens) ---
    static int Kill(const Object* target, bool complete = false);
    // A string literal selects this overload, as it cannot become an Object pointer; a plain
    // nullptr selects the target overload.
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int Complete(const std::string& id);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const std::string& id);

    // Shared by everything that makes tweens on this runner. Code that wants it for a few tweens
    // should read defaultIgnoreTimeScale() first and put that value back afterwards.
    static void SetDefaultIgnoreTimeScale(bool ignore);
    static bool defaultIgnoreTimeScale();
    static int activeCount();
};

}  // namespace engine
