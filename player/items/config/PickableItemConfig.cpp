/*
 * Registers the carriable item's definition. Its two icon fields are exposed, while the pick and
 * unpick relays are left unregistered.
 */
#include "player/items/config/PickableItemConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<PickableItemConfig> pickable("PickableItemConfig", [](auto& t) {
    t.template Base<InteractableItemConfig>();
    t.Field("hasCustomUseIcon", &PickableItemConfig::hasCustomUseIcon)
        .Field("customUseIcon", &PickableItemConfig::customUseIcon);
});
}  // namespace
