#pragma once

#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistration.h"
#include "framework/GameTestSupport.h"
#include "framework/ui/GUIManager.h"
#include "framework/ui/UIPanel.h"

namespace game_test {

// A panel that answers whatever id it is given and counts its appearances.
class ProbePanel : public UIPanel {
public:
    int id = 0;
    int appeared = 0;
    UiPanelType GetId() const override { return static_cast<UiPanelType>(id); }
    void OnAppear() override {
        UIPanel::OnAppear();
        ++appeared;
    }
};

// The park's interface object (canvas layers, loading view) over the default panel templates.
class PanelFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        gui = engine::Instantiate(engine->assets().Template("GUIManager"))->GetComponent<GUIManager>();
        gui->Init();
    }

    // A template of `id` added to the configuration's panel list.
    void AddProbeTemplate(UiPanelType id) {
        engine::GameObject* object = engine::GameObject::Create("Probe " + UiPanelTypeName(id));
        object->SetActive(false);
        object->AddComponent<ProbePanel>()->id = static_cast<int>(id);
        config->uiConfig->panelInstances.push_back(object);
    }

    ProbePanel* Probe(UiPanelType id) { return dynamic_cast<ProbePanel*>(gui->GetPanel(id)); }

    std::vector<UiPanelType> StackIds() const {
        std::vector<UiPanelType> ids;
        for (const auto& panel : gui->screenStack())
            ids.push_back(panel->GetId());
        return ids;
    }
    std::vector<UiPanelType> PopupIds() const {
        std::vector<UiPanelType> ids;
        for (const auto& panel : gui->showingPopups())
            ids.push_back(panel->GetId());
        return ids;
    }
    bool Showing(UiPanelType id) const {
        const UIPanel* panel = gui->GetPanel(id);
        return panel && panel->gameObject()->activeSelf();
    }

    GUIManager* gui = nullptr;
};

}  // namespace game_test
