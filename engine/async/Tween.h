#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/async/Ease.h"
#include "engine/async/TweenTypes.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationCurve;
class GameObject;
class Object;
class TweenCore;

// A handle to a tween, safe to keep after the tween is gone: it then reads as inactive and every
// call on it does nothing. Options return the handle so they chain; set them before the tween starts
// (at the next frame's tween pass, or after its delay).
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : _core(std::move(core)) {}

    // --- options ---
    Tween& SetEase(Ease ease);
    // Back's overshoot, Elastic's amplitude or the Flash curves' number of flashes.
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float amplitude, float period);
    // A custom curve: time fraction 0..1 to progress (0 at the start, 1 at the end).
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // Loops: n, or -1 for endless; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given was a speed in units (degrees for rotations) per second; speed 0 never moves.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Unscaled time when true; the runner's default otherwise.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetId(std::string id);
    Tween& SetTarget(Object* target);
    Tween& SetLink(GameObject* object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    // Kept after completing (for Restart or Rewind) when false; kill it yourself then.
    Tween& SetAutoKill(bool autoKill);
    // Whole-number values (vector, float and path tweens made through Tweens::To).
    Tween& SetSnapping(bool snapping = true);
    // Start from the given end value (or start + end when relative) and go to the current value; applied
    // at once.
    Tween& From(bool relative = false);
    // Start from `value`, applied at once. The value's kind must match the tween's (float and int mix).
    Tween& From(float value);
    Tween& From(int value);
    Tween& From(const Vector2& value);
    Tween& From(const Vector3& value);
    Tween& From(const Quaternion& value);
    Tween& From(const Color& value);
    // Path tweens: turn to look along the path.
    Tween& SetOrientToPath(bool orient = true, float lookAhead = 0.02f);

    // --- callbacks ---
    Tween& OnStart(TweenCallback callback);  // once the delay is over
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);  // at the end of every loop
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // --- control ---
    // Kill runs OnKill but no OnComplete unless `complete`, which first takes it to its end.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // From the start again, delay included.
    void Restart();
    // Back to the start values, paused.
    void Rewind();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Length of one loop (or of all loops, delay excluded); 0 for a dead tween, infinite when endless.
    float Duration(bool includeLoops = true) const;
    // Seconds into the tween, delay included.
    float Elapsed() const;
    int CompletedLoops() const;

    std::shared_ptr<TweenCore> core() const { return _core.lock(); }
    bool operator==(const Tween& other) const { return core() == other.core(); }

private:
    template <class T>
    Tween& FromValue(const T& value, const char* kind);

    std::weak_ptr<TweenCore> _core;
};

}  // namespace engine
