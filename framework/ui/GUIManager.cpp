/*
 * Opens, stacks and closes the interface's panels. NewPanel finds or instantiates the panel for an
 * id, keeps it in _initiedPanels and files it by kind among the screens, popups or notifications,
 * with the newest at the back. Dismiss only takes a panel out of those lists, so DismissTopPopup
 * and DismissPanelById call Close first. The lists hold handles that read as null once a panel is
 * destroyed, and the lookups skip them. Scene load events show and hide the loading view and
 * refresh the camera.
 */
#include "framework/ui/GUIManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistration.h"
#include "framework/config/ConfigManager.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/ui/GameHelper.h"
#include "framework/ui/MainScreen.h"
#include "framework/ui/UILoading.h"
#include "framework/ui/UIPanel.h"
#include "framework/utils/Utils.h"

namespace {
const engine::TypeRegistration<GUIManager> registration("GUIManager", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("layerLoading", &GUIManager::layerLoading)
        .Field("layerNotify", &GUIManager::layerNotify)
        .Field("layerPopup", &GUIManager::layerPopup)
        .Field("layerScreen", &GUIManager::layerScreen)
        .Field("mainCamera", &GUIManager::mainCamera)
        .Field("root", &GUIManager::root)
        .Field("rootCanvasScaler", &GUIManager::rootCanvasScaler)
        .Field("targetIndicatorCanvas", &GUIManager::targetIndicatorCanvas)
        .Field("loadingUi", &GUIManager::loadingUi)
        .Field("rootRect", &GUIManager::rootRect)
        .Method("ShowGui", &GUIManager::ShowGui)
        .Method("HideGui", &GUIManager::HideGui)
        .Method("DismissTopPopup", &GUIManager::DismissTopPopup)
        .Method("GoBackLastScreen", &GUIManager::GoBackLastScreen);
});

// Erasing the first match is enough, because NewPanel never lets a panel into the popup or
// notification list twice. A panel that is not listed changes nothing.
void Remove(std::vector<engine::Handle<UIPanel>>& list, const UIPanel* panel) {
    auto it =
        std::find_if(list.begin(), list.end(), [panel](const auto& entry) { return entry.get() == panel; });
    if (it != list.end()) list.erase(it);
}

bool Contains(const std::vector<engine::Handle<UIPanel>>& list, const UIPanel* panel) {
    return std::any_of(list.begin(), list.end(), [panel](const auto& entry) { return entry.get() == panel; });
}
}  // namespace

void GUIManager::Awake() {
    Singleton<GUIManager>::Awake();
    // Children already under the layers belong to none of the lists, so they go before the first
    // panel opens.
    ClearGui();
}

void GUIManager::Init() {
    ReloadCamera();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) {
        hub->OnStartLoadScene.AddListener(this, &GUIManager::StartLoading);
        hub->OnFinishLoadScene.AddListener(this, &GUIManager::FinishLoading);
        hub->OnFinishLoadScene.AddListener(this, &GUIManager::ReloadCamera);
    }
    engine::Debug::Log("interface ready");
}

void GUIManager::ReloadCamera() {
    // The camera goes with its scene; the next scene's main camera takes its place.
    if (!mainCamera) mainCamera = engine::Camera::main();
    if (root) root->worldCamera = mainCamera ? mainCamera->gameObject() : nullptr;
}

UIPanel* GUIManager::GetPrefab(UiPanelType id) const {
    if (!ConfigManager::HasInstance()) return nullptr;
    const UiConfig* config = ConfigManager::Instance()->uiConfig;
    if (!config) return nullptr;
    // Each template answers its own id; the last one that answers wins.
    for (auto it = config->panelInstances.rbegin(); it != config->panelInstances.rend(); ++it) {
        // An empty entry, or a template without a UIPanel, is passed over and does not end the
        // search.
        const engine::GameObject* object = it->get();
        UIPanel* panel = object ? object->GetComponent<UIPanel>() : nullptr;
        if (panel && panel->GetId() == id) return panel;
    }
    return nullptr;
}

engine::Canvas* GUIManager::GetRootByType(PanelType type) const {
    switch (type) {
        case PanelType::Screen:
            return layerScreen.get();
        case PanelType::Popup:
            return layerPopup.get();
        case PanelType::Notification:
            return layerNotify.get();
        case PanelType::Loading:
            return layerLoading.get();
        case PanelType::None:
            break;
    }
    return nullptr;
}

UIPanel* GUIManager::NewPanel(UiPanelType id) {
    const std::string name = UiPanelTypeName(id);
    // The kind rests on the id's name alone: without "Screen", "Popup" or "Noti" in it, the id
    // opens nothing.
    const PanelType kind = GameHelper::GetPanelType(name);
    if (kind == PanelType::None) {
        engine::Debug::LogWarning(
            "GUIManager: " + (name.empty() ? std::to_string(static_cast<int>(id)) : name) +
            " is not a panel; nothing opened");
        return nullptr;
    }
    // An open or closed panel is used again. A destroyed one reads as null and is instantiated
    // anew, its handle replacing the dead one in the map.
    UIPanel* panel = GetPanel(id);
    if (!panel) {
        UIPanel* prefab = GetPrefab(id);
        if (!prefab) {
            engine::Debug::LogWarning("GUIManager: no panel template for " + name + "; nothing opened");
            return nullptr;
        }
        engine::Canvas* layer = GetRootByType(kind);
        panel = engine::Instantiate(prefab, layer ? layer->transform() : nullptr);
        if (!panel) return nullptr;
        _initiedPanels[id] = panel;
    }
    if (kind == PanelType::Notification) {
        // A notification shown again keeps its place in the list, unlike a popup.
        if (!Contains(_showingNotifications, panel)) _showingNotifications.push_back(panel);
    } else if (kind == PanelType::Popup) {
        // Asked for again, a popup becomes the top one.
        Remove(_showingPopups, panel);
        _showingPopups.push_back(panel);
    } else {
        UIPanel* current = GetCurrentScreen();
        // The old screen is closed but not popped here; its entry below the new one is what
        // GoBackLastScreen returns to.
        if (current && current->GetId() != id && current->gameObject()->activeSelf()) current->Close();
        if (Contains(_screenStack, panel))
            _screenStack = MakeElementToTopStack(panel, _screenStack);
        else
            _screenStack.push_back(panel);
    }
    // Needed for a reused panel too, which would otherwise keep the sibling place of its earlier
    // opening.
    panel->transform()->SetAsLastSibling();
    panel->gameObject()->SetActive(true);
    return panel;
}

// With the stack A, B, C and top A the result is B, C, A. The sizes differ only when top was
// found, so a panel that was not in the stack is not added.
GUIManager::PanelStack GUIManager::MakeElementToTopStack(UIPanel* top, const PanelStack& stack) {
    PanelStack result;
    result.reserve(stack.size());
    for (const auto& entry : stack)
        if (entry.get() != top) result.push_back(entry);
    if (result.size() != stack.size()) result.push_back(top);
    return result;
}

UIPanel* GUIManager::GetCurrentScreen() const {
    // Screens destroyed behind our back are skipped, never handed out.
    for (auto it = _screenStack.rbegin(); it != _screenStack.rend(); ++it)
        if (UIPanel* panel = it->get()) return panel;
    return nullptr;
}

UIPanel* GUIManager::GetTopPopup() const {
    for (auto it = _showingPopups.rbegin(); it != _showingPopups.rend(); ++it)
        if (UIPanel* panel = it->get()) return panel;
    return nullptr;
}

UIPanel* GUIManager::GetPanel(UiPanelType id) const {
    auto it = _initiedPanels.find(id);
    return it == _initiedPanels.end() ? nullptr : it->second.get();
}

void GUIManager::Dismiss(UIPanel* panel) {
    if (!panel) return;
    Remove(_showingPopups, panel);
    Remove(_showingNotifications, panel);
    // Just the current screen leaves the stack; one lying lower keeps its place.
    if (GetCurrentScreen() == panel) {
        // Entries behind the current screen can only be dead handles, since GetCurrentScreen
        // returned the first live one from the back. They are dropped along with it.
        while (!_screenStack.empty() && _screenStack.back().get() != panel)
            _screenStack.pop_back();
        _screenStack.pop_back();
    }
}

void GUIManager::DismissTopPopup() {
    if (UIPanel* top = GetTopPopup()) {
        top->Close();
        // Dismiss does nothing for a panel already out of the lists, so it does not matter whether
        // Close has removed it.
        Dismiss(top);
    }
}

void GUIManager::DismissPanelById(UiPanelType id) {
    if (UIPanel* panel = GetPanel(id)) {
        panel->Close();
        Dismiss(panel);
    }
}

void GUIManager::GoBackLastScreen() {
    UIPanel* top = GetCurrentScreen();
    if (!top) {
        engine::Debug::LogWarning("GUIManager: no screen to go back from");
        return;
    }
    _screenStack.pop_back();
    top->Close();
    UIPanel* below = GetCurrentScreen();
    // The main screen is opened through its own Show, in the normal view, and is also the fallback
    // when no screen is left.
    if (!below || below->GetId() == UiPanelType::MainScreen) {
        MainScreen::Show(false);
        return;
    }
    // NewPanel only stacks and activates the panel, so OnAppear has to be called here.
    if (UIPanel* reopened = NewPanel(below->GetId())) reopened->OnAppear();
}

// Runs at most one waiting action, and none while a live popup is showing; the next one waits for
// another call.
void GUIManager::CheckPopupQueue() {
    if (GetTopPopup() || _queuePopup.empty() || !_queuePopup.front()) return;
    // Taken off the queue before it runs, so an action that itself queues or checks popups finds
    // the next entry in front and not its own.
    std::function<void()> action = std::move(_queuePopup.front());
    _queuePopup.pop_front();
    action();
}

// The new action runs at once only when no popup is showing and nothing waits ahead of it;
// otherwise the oldest entry has its turn first.
void GUIManager::AddPopupQueue(std::function<void()> action) {
    _queuePopup.push_back(std::move(action));
    CheckPopupQueue();
}

void GUIManager::StartLoading() {
    if (!loadingUi) return;
    if (loadingUi->root) loadingUi->root->gameObject()->SetActive(true);
    // Clears the progress left from the previous load.
    loadingUi->SetProgress(0.0f);
}

void GUIManager::FinishLoading() {
    if (loadingUi && loadingUi->root) loadingUi->root->gameObject()->SetActive(false);
}

void GUIManager::ShowGui() {
    if (layerPopup) layerPopup->SetEnabled(true);
    if (layerScreen) layerScreen->SetEnabled(true);
}

// Switches the canvases and not the panels, so the stacks and each panel's active state survive
// and ShowGui brings the same view back. The notification and loading layers are not touched.
void GUIManager::HideGui() {
    if (layerPopup) layerPopup->SetEnabled(false);
    if (layerScreen) layerScreen->SetEnabled(false);
}

void GUIManager::ToggleIndicatorCanvases(bool isEnable) {
    if (targetIndicatorCanvas) targetIndicatorCanvas->SetEnabled(isEnable);
}

void GUIManager::DestroyChildren(engine::Transform* t) {
    Utils::DestroyChildren(t);
}

void GUIManager::ClearGui() {
    // Live panels get their Hide before the objects under the layers are destroyed. The lists are
    // not emptied here.
    for (auto& [id, panel] : _initiedPanels)
        if (panel) panel->Hide();
    // The loading layer keeps its children: the loading view lives there.
    if (layerScreen) DestroyChildren(layerScreen->transform());
    if (layerPopup) DestroyChildren(layerPopup->transform());
    if (layerNotify) DestroyChildren(layerNotify->transform());
}
