/*
 * Forwards a hit first to the scene event with its data, then to the code action with this object
 * in place of the data.
 */
#include "player/hittables/HittableHandler.h"

#include "engine/core/TypeRegistration.h"

bool HittableHandler::OnHit(EffectType effectType, const EffectAdditionalDataPtr& effectAdditionalData) {
    OnHitEvent.Invoke(effectType, effectAdditionalData);
    OnEffect.Invoke(effectType, gameObject());
    return true;
}

namespace {
const engine::TypeRegistration<HittableHandler> registration("HittableHandler", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    // Registered as OnHit, although the member is OnHitEvent because the method already has that
    // name.
    t.Field("OnHit", &HittableHandler::OnHitEvent);
});
}  // namespace
