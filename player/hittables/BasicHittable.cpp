/*
 * Announces the effect first, then searches the accepted list; that one result decides both onHit
 * and the returned answer.
 */
#include "player/hittables/BasicHittable.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"

bool BasicHittable::OnHit(EffectType effectType, const EffectAdditionalDataPtr& /*effectAdditionalData*/) {
    onHitType.Invoke(effectType);
    // An empty list accepts nothing, and a duplicate entry still fires onHit once.
    if (std::find(impactEffects.begin(), impactEffects.end(), effectType) == impactEffects.end())
        return false;
    onHit.Invoke();
    return true;
}

namespace {
const engine::TypeRegistration<BasicHittable> registration("BasicHittable", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("impactEffects", &BasicHittable::impactEffects)
        .Field("onHit", &BasicHittable::onHit)
        .Field("onHitType", &BasicHittable::onHitType);
});
}  // namespace
