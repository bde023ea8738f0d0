#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneEvent.h"
#include "framework/hit/IHittable.h"

namespace engine {
class Collider;
}

// A trigger volume that sends its effect to every hittable entering it while it is switched on: a
// poison cloud, a freezing spray, a carousel seat, an animal's dropping. Its owner switches it.
class EffectCollision : public engine::MonoBehaviour {
public:
    EffectType effect = EffectType::None;
    // Told of every receiver the volume reached, whether it took the effect or not.
    engine::SceneEvent<IHittable*> onHitEvent;

    void SetEffect(EffectType effectType) { effect = effectType; }
    // Marks a volume an NPC left behind (a dropping) rather than one the player caused.
    void SetNpc(bool isNpc) { _isNpc = isNpc; }
    void SetActive(bool active) { _isActive = active; }

    bool isActive() const { return _isActive; }
    bool isNpc() const { return _isNpc; }

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool _isActive = false;
    bool _isNpc = false;
};
