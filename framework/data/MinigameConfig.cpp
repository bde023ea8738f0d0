/*
 * Registers the activity settings asset by name, so its four fields can be filled from data. Each
 * string is tied to a member pointer.
 */
#include "framework/data/MinigameConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<MinigameConfig> registration("MinigameConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("id", &MinigameConfig::id)
        .Field("isLimitedPlay", &MinigameConfig::isLimitedPlay)
        .Field("defaultTurn", &MinigameConfig::defaultTurn)
        .Field("rechargeSecond", &MinigameConfig::rechargeSecond);
});
}  // namespace
