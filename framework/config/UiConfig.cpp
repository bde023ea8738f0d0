/*
 * Registers the panel list and the plain templates, and finds a panel by comparing object names
 * one by one.
 */
#include "framework/config/UiConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<UiConfig> registration("UiConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("panelInstances", &UiConfig::panelInstances)
        .Field("prefabScreen", &UiConfig::prefabScreen)
        .Field("prefabPopup", &UiConfig::prefabPopup)
        .Field("prefabButton", &UiConfig::prefabButton);
});
}  // namespace

engine::GameObject* UiConfig::FindPanelTemplate(const std::string& panelId) const {
    // Walks from the back, so with the same name at positions 1 and 4 the one at 4 is returned.
    // Empty handles are skipped.
    for (auto it = panelInstances.rbegin(); it != panelInstances.rend(); ++it)
        if (engine::GameObject* panel = it->get(); panel && panel->name() == panelId) return panel;
    return nullptr;
}
