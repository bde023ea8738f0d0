/*
 * Moves playing tweens forward at the engine's tween pass, then sweeps out those that are dead or
 * have joined a sequence. The kill and complete calls leave a tween in the list and only change
 * its state, so callbacks may use them in the middle of a pass; entries are erased only in Update,
 * after its loop. Linked tweens are also held in a second, weak list, which the engine's removal
 * and deactivation listeners scan to end them. The bulk kills and both listeners all end a tween
 * through the single-tween Kill.
 */
#include "engine/async/TweenRunner.h"

#include <algorithm>

#include "engine/async/TweenCore.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// The three callbacks capture this, so the runner must stay at one address for as long as the
// engine may call them.
TweenRunner::TweenRunner(Engine& engine) : _engine(engine) {
    engine.AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
    engine.AddComponentRemovalListener([this](Component& c) { OnComponentRemoved(c); });
    engine.AddDeactivationListener([this](GameObject& o) { OnDeactivated(o); });
}

// Overwrites the tween's clock choice with the default, so a choice for one tween has to be made
// after this call.
void TweenRunner::Add(const std::shared_ptr<TweenCore>& tween) {
    tween->createdFrame = _engine.clock().frameCount();
    tween->ignoreTimeScale = defaultIgnoreTimeScale;
    _tweens.push_back(tween);
}

// The weak reference does not keep the tween alive; that is left to the main list and other
// owners.
void TweenRunner::WatchLink(const std::shared_ptr<TweenCore>& tween) {
    _linked.push_back(tween);
}

void TweenRunner::Update() {
    const Clock& clock = _engine.clock();
    const int64_t frame = clock.frameCount();
    const double scaled = clock.deltaTime();
    const double unscaled = clock.unscaledDeltaTime();
    // Tweens made by callbacks during the pass are appended and wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A raw pointer is enough here: growth of the vector moves the shared pointers, not the
        // tweens, and nothing is erased before the loop ends.
        TweenCore* t = _tweens[i].get();
        if (!t->active() || t->sequenced()) continue;
        // Tested before the playing check, so a paused tween is dropped too once its target is
        // gone.
        if (t->TargetGone()) {
            t->KillQuietly();
            continue;
        }
        // A tween made in frame 10 ahead of the pass is skipped now and takes its first step in
        // frame 11.
        if (t->createdFrame == frame || !t->playing()) continue;
        t->Goto(t->elapsed() + (t->ignoreTimeScale ? unscaled : scaled), true);
    }
    // Paused tweens are still active and stay. A tween that joined a sequence leaves, so this list
    // no longer owns it.
    _tweens.erase(
        std::remove_if(_tweens.begin(), _tweens.end(),
                       [](const std::shared_ptr<TweenCore>& t) { return !t->active() || t->sequenced(); }),
        _tweens.end());
    _linked.erase(std::remove_if(_linked.begin(), _linked.end(),
                                 [](const std::weak_ptr<TweenCore>& w) {
                                     const auto t = w.lock();
                                     return !t || !t->active();
                                 }),
                  _linked.end());
}

// Safe to repeat, as an inactive tween is left alone. With its target gone, even a requested
// completion is dropped and no callback runs.
void TweenRunner::Kill(TweenCore& tween, bool complete) {
    if (!tween.active()) return;
    if (tween.TargetGone()) {
        tween.KillQuietly();
        return;
    }
    if (complete) tween.Complete();
    tween.Kill();
}

template <class Match>
int TweenRunner::KillWhere(Match match, bool complete) {
    int hit = 0;
    // Callbacks may add tweens while this runs; those are not looked at.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback that adds a tween may reallocate the vector under
        // it.
        const std::shared_ptr<TweenCore> t = _tweens[i];
        if (!t->active() || t->sequenced() || !match(*t)) continue;
        ++hit;
        Kill(*t, complete);
    }
    return hit;
}

int TweenRunner::Kill(const Object* target, bool complete) {
    // A null pointer would otherwise match tweens whose target() is null.
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.target() == target; }, complete);
}

int TweenRunner::Kill(const std::string& id, bool complete) {
    return KillWhere([&id](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenRunner::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

template <class Match>
int TweenRunner::CompleteWhere(Match match) {
    int hit = 0;
    // Callbacks may add tweens while this runs; those are not looked at.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> t = _tweens[i];
        // A tween already complete but still active is passed over, so it is neither completed nor
        // counted twice.
        if (!t->active() || t->sequenced() || t->complete() || !match(*t)) continue;
        ++hit;
        t->Complete();
    }
    return hit;
}

int TweenRunner::Complete(const Object* target) {
    if (!target) return 0;
    return CompleteWhere([target](const TweenCore& t) { return t.target() == target; });
}

int TweenRunner::Complete(const std::string& id) {
    return CompleteWhere([&id](const TweenCore& t) { return t.id == id; });
}

bool TweenRunner::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const std::shared_ptr<TweenCore>& t) {
        return t->active() && !t->sequenced() && t->target() == target;
    });
}

bool TweenRunner::IsTweening(const std::string& id) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&id](const std::shared_ptr<TweenCore>& t) {
        return t->active() && !t->sequenced() && t->id == id;
    });
}

// Tweens whose target is gone stay listed until the next pass, so they are left out here.
int TweenRunner::activeCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<TweenCore>& t) {
            return t->active() && !t->sequenced() && !t->TargetGone();
        }));
}

void TweenRunner::OnComponentRemoved(Component& component) {
    if (_linked.empty()) return;
    GameObject* object = component.gameObject();
    // Every object loses its transform last of all when it goes.
    if (!object || &component != object->transform()) return;
    // Fixed before the loop, since callbacks run by Kill may link further tweens.
    const size_t count = _linked.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> t = _linked[i].lock();
        if (t && t->active() && t->link.get() == object) Kill(*t, false);
    }
}

// The object passed in is not used: each linked tween is judged by its own object's state.
void TweenRunner::OnDeactivated(GameObject&) {
    if (_linked.empty()) return;
    const size_t count = _linked.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> t = _linked[i].lock();
        if (!t || !t->active() || t->linkBehaviour == LinkBehaviour::KillOnDestroy) continue;
        GameObject* linked = t->link.get();
        // The change may have come from an ancestor, so the linked object's own state decides.
        if (!linked || linked->activeInHierarchy()) continue;
        // Rewinding has to come first, while the tween is still active.
        if (t->linkBehaviour == LinkBehaviour::RewindKillOnDisable) t->Rewind(false);
        Kill(*t, false);
    }
}

}  // namespace engine
