/*
 * Registers the item definition that the carriable and tool definitions build on, exposing its id
 * and sprite name as fields.
 */
#include "player/items/config/InteractableItemConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<InteractableItemConfig> interactable("InteractableItemConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("itemId", &InteractableItemConfig::itemId).Field("icon", &InteractableItemConfig::icon);
});
}  // namespace
