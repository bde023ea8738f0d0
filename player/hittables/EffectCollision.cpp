/*
 * Turns a trigger entry into a hit on the IHittable found on the entering collider's own object,
 * then reports that receiver to listeners.
 */
#include "player/hittables/EffectCollision.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/Collider.h"

void EffectCollision::OnEnable() {
    // Enabling clears the NPC mark, so SetNpc has to come after it; the active switch keeps its
    // value.
    _isNpc = false;
}

void EffectCollision::OnTriggerEnter(engine::Collider& other) {
    // An entry while switched off is dropped, and SetActive does not replay it later.
    if (!_isActive) return;
    IHittable* receiver = other.gameObject()->GetComponent<IHittable>();
    if (!receiver) return;
    auto data = std::make_shared<EffectAdditionalData>();
    data->sourceTransform = transform();
    receiver->OnHit(effect, data);
    onHitEvent.Invoke(receiver);
}

namespace {
const engine::TypeRegistration<EffectCollision> registration("EffectCollision", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("effect", &EffectCollision::effect)
        .Field("onHitEvent", &EffectCollision::onHitEvent)
        .Method("SetEffect", &EffectCollision::SetEffect)
        .Method("SetNpc", &EffectCollision::SetNpc)
        .Method("SetActive", &EffectCollision::SetActive);
});
}  // namespace
