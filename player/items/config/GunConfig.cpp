/*
 * Registers the gun definition with the fields it adds; the rest comes from the tool definition
 * named as its base.
 */
#include "player/items/config/GunConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<GunConfig> gun("GunConfig", [](auto& t) {
    t.template Base<ToolQuorbItemConfig>();
    t.Field("iconBullet", &GunConfig::iconBullet)
        .Field("timeRefresh", &GunConfig::timeRefresh)
        .Field("magazineSize", &GunConfig::magazineSize);
});
}  // namespace
