#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Singleton.h"
#include "framework/ui/PanelType.h"
#include "framework/ui/UILoading.h"
#include "framework/ui/UiPanelType.h"

class UIPanel;

// Makes every panel the first time its id is asked for and keeps it for the run, under the canvas
// layer of its kind. Keeps the screen stack (the top is the current screen), the showing popups (the
// last is the top popup) and the showing notices, and the loading view that covers scene loads.
class GUIManager : public Singleton<GUIManager> {
public:
    using PanelStack = std::vector<engine::Handle<UIPanel>>;  // bottom first

    engine::Handle<engine::Canvas> layerLoading;
    engine::Handle<engine::Canvas> layerNotify;
    engine::Handle<engine::Canvas> layerPopup;
    engine::Handle<engine::Canvas> layerScreen;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Canvas> root;
    engine::Handle<engine::CanvasScaler> rootCanvasScaler;
    engine::Handle<engine::Canvas> targetIndicatorCanvas;
    engine::Handle<UILoading> loadingUi;
    engine::Handle<engine::RectTransform> rootRect;

    void Awake() override;
    void Init();
    void ReloadCamera();

    // The panel of `id`, made on first use, active and in front of its layer; OnAppear is the caller's.
    // Null, with a warning, for an id that has no panel kind or no template.
    UIPanel* NewPanel(UiPanelType id);
    UIPanel* GetCurrentScreen() const;
    UIPanel* GetTopPopup() const;
    UIPanel* GetPanel(UiPanelType id) const;
    const PanelStack& screenStack() const { return _screenStack; }
    const std::vector<engine::Handle<UIPanel>>& showingPopups() const { return _showingPopups; }
    const std::vector<engine::Handle<UIPanel>>& showingNotifications() const { return _showingNotifications; }

    void Dismiss(UIPanel* panel);
    void DismissTopPopup();
    void DismissPanelById(UiPanelType id);
    // Closes the current screen and re-opens the one below, or the main screen.
    void GoBackLastScreen();
    void CheckPopupQueue();
    void AddPopupQueue(std::function<void()> action);

    void StartLoading();
    void FinishLoading();
    void ShowGui();
    void HideGui();
    void ToggleIndicatorCanvases(bool isEnable);
    void DestroyChildren(engine::Transform* t);
    void ClearGui();

    // The same panels with `top` on top and the others in their former order.
    static PanelStack MakeElementToTopStack(UIPanel* top, const PanelStack& stack);

private:
    UIPanel* GetPrefab(UiPanelType id) const;
    engine::Canvas* GetRootByType(PanelType type) const;

    std::map<UiPanelType, engine::Handle<UIPanel>> _initiedPanels;
    std::deque<std::function<void()>> _queuePopup;
    std::vector<engine::Handle<UIPanel>> _showingNotifications;
    std::vector<engine::Handle<UIPanel>> _showingPopups;
    PanelStack _screenStack;
};
