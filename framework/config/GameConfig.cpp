/*
 * Registers the tuning fields of GameConfig by name during static initialisation; the constant
 * default for the reminder time is not a registered field, only the member that starts from it.
 */
#include "framework/config/GameConfig.h"

#include "engine/core/TypeRegistration.h"
#include "framework/config/PickableItemThrowHitConfig.h"

namespace {
const engine::TypeRegistration<GameConfig> registration("GameConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("npcMoneyQuorbSpawnCooldown", &GameConfig::npcMoneyQuorbSpawnCooldown)
        .Field("maxOfflineRemindMinute", &GameConfig::maxOfflineRemindMinute)
        .Field("defaultPickableItemThrowHitConfig", &GameConfig::defaultPickableItemThrowHitConfig);
});
}  // namespace
