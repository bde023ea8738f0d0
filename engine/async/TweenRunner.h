#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class TweenCore;
class Component;
class GameObject;
class Object;

// Steps every running tween once per frame at the tween pass, on scaled time or, per tween, unscaled.
// A tween made in a frame first steps at the next frame's pass. Tweens go on over deactivation unless
// linked to an object; one whose target was destroyed stops quietly, with no callback.
class TweenRunner : public EngineService {
public:
    explicit TweenRunner(Engine& engine);

    // Takes a new tween into the frame (made playing, on the default clock).
    void Add(const std::shared_ptr<TweenCore>& tween);
    // Watches the tween's linked object from now on.
    void WatchLink(const std::shared_ptr<TweenCore>& tween);

    // New tweens ignore the time scale when this is on.
    bool defaultIgnoreTimeScale = false;

    // By target or id, top-level tweens only (a sequence's members go with their sequence). Killing
    // runs OnKill, and OnComplete only when asked to complete first. Return how many were hit.
    int Kill(const Object* target, bool complete = false);
    int Kill(const std::string& id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object* target);
    int Complete(const std::string& id);
    bool IsTweening(const Object* target) const;
    bool IsTweening(const std::string& id) const;

    // Live top-level tweens, paused ones included.
    int activeCount() const;

    static void Kill(TweenCore& tween, bool complete);

private:
    void Update();
    void OnComponentRemoved(Component& component);
    void OnDeactivated(GameObject& object);
    template <class Match>
    int KillWhere(Match match, bool complete);
    template <class Match>
    int CompleteWhere(Match match);

    Engine& _engine;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    std::vector<std::weak_ptr<TweenCore>> _linked;
};

}  // namespace engine
