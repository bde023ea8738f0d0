#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "framework/core/QzMonoBehaviour.h"
#include "framework/sound/TypeSound.h"
#include "framework/ui/UiPanelType.h"

class GUIManager;
class PanelAnim;

// The base of every screen, popup and notice. A panel is made once from its template and reused:
// between uses it is only deactivated. Its class's static Show asks GUIManager::NewPanel for it and
// then calls OnAppear; Close hands it back.
class UIPanel : public QzMonoBehaviour {
public:
    engine::Handle<GUIManager> gui;
    // Cleared whenever the panel disappears; panels skip their set-up while it is set.
    bool isInited = false;
    engine::Handle<engine::Canvas> root;
    TypeSound openSound = TypeSound::OpenPopup;
    TypeSound closeSound = TypeSound::ClosePopup;
    engine::Handle<PanelAnim> panelAnimator;

    virtual UiPanelType GetId() const { return UiPanelType::None; }
    virtual void OnAppear();
    virtual void OnDisappear();
    virtual void Close();
    virtual void Hide();

    void Awake() override;

protected:
    virtual std::string ShowLocation() const { return "Default"; }
    virtual void RegisterEvent() {}
    virtual void UnregisterEvent() {}
};
