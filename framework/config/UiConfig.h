#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ScriptableObject.h"

// The panel templates. A panel's template is found by its id, which is the template's name.
class UiConfig : public engine::ScriptableObject {
public:
    std::vector<engine::Handle<engine::GameObject>> panelInstances;
    // Plain screen, popup and button templates for building new panels; the game does not read them.
    engine::Handle<engine::GameObject> prefabScreen;
    engine::Handle<engine::GameObject> prefabPopup;
    engine::Handle<engine::GameObject> prefabButton;

    // The template named `panelId`; when the list holds two, the later one wins. Null when none.
    engine::GameObject* FindPanelTemplate(const std::string& panelId) const;
};
