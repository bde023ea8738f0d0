/*
 * Finds the icon name for an interaction type, with a shared fallback.
 */
#include "player/items/config/InteractIconConfig.h"

#include "engine/core/TypeRegistration.h"

const std::string& InteractIconConfig::GetIcon(InteractType type) const {
    const std::string* found = iconsByType.Find(type);
    // An entry holding an empty string still counts as found and is returned as it is. The result
    // refers into this config, so it must not outlive it.
    return found ? *found : fallBackInteractIcon;
}

namespace {
const engine::TypeRegistration<InteractIconConfig> icons("InteractIconConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("iconsByType", &InteractIconConfig::iconsByType)
        .Field("fallBackInteractIcon", &InteractIconConfig::fallBackInteractIcon);
});
}  // namespace
