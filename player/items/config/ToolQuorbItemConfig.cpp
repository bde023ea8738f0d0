/*
 * Registers the tool definition, which adds a template object to the carriable item's fields.
 */
#include "player/items/config/ToolQuorbItemConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<ToolQuorbItemConfig> tool("ToolQuorbItemConfig", [](auto& t) {
    t.template Base<PickableItemConfig>();
    t.Field("toolPrefab", &ToolQuorbItemConfig::toolPrefab);
});
}  // namespace
