/*
 * Registers the throw-hit settings as an asset type with four named fields. The names are strings
 * apart from the members, so renaming a member leaves its registered name as it was.
 */
#include "framework/config/PickableItemThrowHitConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<PickableItemThrowHitConfig> throwHit(
    "PickableItemThrowHitConfig", [](auto& t) {
        t.template Base<engine::ScriptableObject>();
        t.Field("hitMinimumForce", &PickableItemThrowHitConfig::hitMinimumForce)
            .Field("hitImpactRange", &PickableItemThrowHitConfig::hitImpactRange)
            .Field("hitPushForce", &PickableItemThrowHitConfig::hitPushForce)
            .Field("hitImpactLayer", &PickableItemThrowHitConfig::hitImpactLayer);
    });
}  // namespace
