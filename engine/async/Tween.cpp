/*
 * Turns calls on a Tween handle into changes to the TweenCore behind it. The handle holds only a
 * weak pointer, so methods lock it first; when the core is gone, setters just return the handle
 * and queries give false or zero. Options are mostly stored as plain fields that the core reads
 * later, while it moves through time. Options that fit one kind of tween find the concrete class
 * with dynamic_cast. Control calls act on the core at once, with Kill going through TweenRunner.
 */
#include "engine/async/Tween.h"

#include <limits>

#include "engine/async/TweenCore.h"
#include "engine/async/TweenPath.h"
#include "engine/async/TweenRunner.h"
#include "engine/async/Tweener.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (auto c = core()) {
        c->ease = ease;
        // EaseProgress prefers a custom curve over `ease`, so a curve set earlier has to be
        // cleared or it would still win.
        c->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    SetEase(ease);
    if (auto c = core()) c->overshootOrAmplitude = overshootOrAmplitude;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    SetEase(ease, amplitude);
    if (auto c = core()) c->period = period;
    return *this;
}

// `ease` keeps its value here, and an empty function makes the core fall back to it.
Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (auto c = core()) c->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // The lambda holds its own copy of the curve, so the caller's object may go away while the
    // tween runs.
    return SetEase([curve](float t) { return curve.Evaluate(t); });
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays both fail the comparison and become 0.
    if (auto c = core()) c->delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = core()) {
        // Every negative count is stored as -1, the core's mark for endless: -5 becomes -1, 0
        // becomes 1 and 3 stays 3.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

// The core reads this flag once, when the tween first starts, and then replaces the speed in
// `duration` with seconds. Setting it after that changes nothing.
Tween& Tween::SetSpeedBased(bool speedBased) {
    if (auto c = core()) {
        if (c->sequenced() || c->IsSequence())
            Debug::LogWarning("tween: speed-based has no meaning for a sequence or inside one; ignored");
        else
            c->speedBased = speedBased;
    }
    return *this;
}

// Jump and path tweens read this only in Startup, which runs once, so it has to be set before they
// start.
Tween& Tween::SetRelative(bool relative) {
    if (auto c = core()) c->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto c = core()) c->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto c = core()) c->id = std::move(id);
    return *this;
}

// Changes which object's disappearance stops the tween; null removes that check. Jump, path, punch
// and rotate tweens still move the transform they were built with, because they keep their own
// handle to it.
Tween& Tween::SetTarget(Object* target) {
    if (auto c = core()) c->SetTarget(target);
    return *this;
}

Tween& Tween::SetLink(GameObject* object, LinkBehaviour behaviour) {
    auto c = core();
    if (!c || !object) return *this;
    if (c->sequenced()) {
        Debug::LogWarning(
            "tween: a tween inside a sequence lives with its sequence; link the sequence instead");
        return *this;
    }
    // Only the first link registers with the runner, so linking again swaps the object and
    // behaviour without a second registration.
    const bool first = !c->hasLink;
    c->link = Handle<GameObject>(object);
    c->hasLink = true;
    c->linkBehaviour = behaviour;
    if (first) Engine::Current().Service<TweenRunner>().WatchLink(c);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto c = core()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    TweenCore* c = core().get();
    // A dead handle gives a null pointer here, and dynamic_cast of null is null, so nothing is
    // set. Jump and punch tweens match none of these types; they take snapping in their
    // constructors.
    if (auto* t = dynamic_cast<Tweener<float>*>(c)) t->snapping = snapping;
    if (auto* t = dynamic_cast<Tweener<Vector2>*>(c)) t->snapping = snapping;
    if (auto* t = dynamic_cast<Tweener<Vector3>*>(c)) t->snapping = snapping;
    return *this;
}

Tween& Tween::From(bool relative) {
    auto c = core();
    if (!c) return *this;
    if (c->started()) {
        Debug::LogWarning("tween: From() on a tween that already started; ignored");
        return *this;
    }
    TweenCore* p = c.get();
    // TweenRotate derives from Tweener<Vector3>, so rotations made from Euler angles take the
    // Vector3 branch, not the Quaternion one.
    if (auto* t = dynamic_cast<Tweener<float>*>(p))
        t->From(relative);
    else if (auto* t = dynamic_cast<Tweener<int>*>(p))
        t->From(relative);
    else if (auto* t = dynamic_cast<Tweener<Vector2>*>(p))
        t->From(relative);
    else if (auto* t = dynamic_cast<Tweener<Vector3>*>(p))
        t->From(relative);
    else if (auto* t = dynamic_cast<Tweener<Quaternion>*>(p))
        t->From(relative);
    else if (auto* t = dynamic_cast<Tweener<Color>*>(p))
        t->From(relative);
    else
        Debug::LogWarning("tween: this kind of tween has no from-value; ignored");
    return *this;
}

// The cast needs exactly Tweener<T>, so callers convert the value first where kinds may mix.
// `kind` is used only in the warning text.
template <class T>
Tween& Tween::FromValue(const T& value, const char* kind) {
    auto c = core();
    if (!c) return *this;
    if (c->started()) {
        Debug::LogWarning("tween: From() on a tween that already started; ignored");
        return *this;
    }
    if (auto* t = dynamic_cast<Tweener<T>*>(c.get()))
        t->FromValue(value);
    else
        Debug::LogWarning(std::string("tween: From(") + kind +
                          ") on a tween of another kind of value; ignored");
    return *this;
}

Tween& Tween::From(float value) {
    // The cast to int drops the fraction: 2.9 on an int tween starts it from 2, and -2.9 from -2.
    if (dynamic_cast<Tweener<int>*>(core().get())) return FromValue(static_cast<int>(value), "int");
    return FromValue(value, "float");
}

Tween& Tween::From(int value) {
    if (dynamic_cast<Tweener<float>*>(core().get())) return FromValue(static_cast<float>(value), "float");
    return FromValue(value, "int");
}

Tween& Tween::From(const Vector2& value) {
    return FromValue(value, "Vector2");
}
Tween& Tween::From(const Vector3& value) {
    return FromValue(value, "Vector3");
}
Tween& Tween::From(const Quaternion& value) {
    return FromValue(value, "Quaternion");
}
Tween& Tween::From(const Color& value) {
    return FromValue(value, "Color");
}

Tween& Tween::SetOrientToPath(bool orient, float lookAhead) {
    if (auto* t = dynamic_cast<TweenPath*>(core().get())) {
        t->orientToPath = orient;
        // With no look-ahead the path would find no direction and never turn, so zero or less
        // falls back to the default.
        t->lookAhead = lookAhead > 0.0f ? lookAhead : TweenPath::kLookAhead;
    }
    return *this;
}

// Each of the five callback setters replaces the callback set before it; nothing is chained. An
// empty callback clears it, since the core tests each one before calling.
Tween& Tween::OnStart(TweenCallback callback) {
    if (auto c = core()) c->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    if (auto c = core()) c->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (auto c = core()) c->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    if (auto c = core()) c->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    if (auto c = core()) c->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto c = core()) TweenRunner::Kill(*c, complete);
}

void Tween::Complete() {
    if (auto c = core()) c->Complete();
}

void Tween::Pause() {
    if (auto c = core()) c->SetPlaying(false);
}

// Only sets the playing flag. A completed tween ignores forward moves in Goto, so running it again
// takes Restart.
void Tween::Play() {
    if (auto c = core()) c->SetPlaying(true);
}

void Tween::TogglePause() {
    if (auto c = core()) c->SetPlaying(!c->playing());
}

// Works on a completed tween only if it was kept, because the core ignores Rewind once it is
// inactive.
void Tween::Restart() {
    if (auto c = core()) c->Rewind(true);
}

void Tween::Rewind() {
    if (auto c = core()) c->Rewind(false);
}

// The core notices a lost target only on its next move, so the target is checked here as well to
// give the right answer in between.
bool Tween::IsActive() const {
    auto c = core();
    return c && c->active() && !c->TargetGone();
}

bool Tween::IsPlaying() const {
    auto c = core();
    return c && c->active() && !c->TargetGone() && c->playing() && !c->complete();
}

// Auto-kill makes a tween inactive right after its completion callbacks, so this stays true
// afterwards only for tweens kept alive or owned by a sequence.
bool Tween::IsComplete() const {
    auto c = core();
    return c && c->active() && c->complete();
}

float Tween::Duration(bool includeLoops) const {
    auto c = core();
    if (!c) return 0.0f;
    if (!includeLoops) return static_cast<float>(c->duration);
    if (c->loops < 0) return std::numeric_limits<float>::infinity();
    // The delay is left out: three loops of 2 s give 6, whatever the delay.
    return static_cast<float>(c->duration * c->loops);
}

float Tween::Elapsed() const {
    auto c = core();
    return c ? static_cast<float>(c->elapsed()) : 0.0f;
}

int Tween::CompletedLoops() const {
    auto c = core();
    return c ? c->completedLoops() : 0;
}

}  // namespace engine
