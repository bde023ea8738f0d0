#include "framework/ui/MainScreen.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistration.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameManager.h"
#include "framework/ui/GUIManager.h"
#include "framework/ui/PlayScreen.h"

namespace {
const engine::TypeRegistration<MainScreen> registration("MainScreen", [](auto& t) {
    t.template Base<UIPanel>();
    t.Field("introUI", &MainScreen::introUI)
        .Field("defaultUI", &MainScreen::defaultUI)
        .Method("StartGame", &MainScreen::StartGame);
});
}  // namespace

void MainScreen::Show(bool isIntro) {
    auto* panel = dynamic_cast<MainScreen*>(GUIManager::Instance()->NewPanel(UiPanelType::MainScreen));
    if (!panel) return;
    _instance = panel;
    panel->_isIntro = isIntro;
    panel->OnAppear();
    engine::Debug::Log(isIntro ? "main screen opened (intro)" : "main screen opened");
}

void MainScreen::OnAppear() {
    if (isInited) return;
    UIPanel::OnAppear();
    Init();
}

void MainScreen::Init() {
    if (gui) gui->ToggleIndicatorCanvases(false);
    if (introUI) introUI->SetActive(_isIntro);
    if (defaultUI) defaultUI->SetActive(!_isIntro);
}

void MainScreen::StartGame() {
    if (!Instance()) return;
    engine::Debug::Log("start pressed");
    // Opening the HUD closes this screen: it is the current screen, another id, and active.
    PlayScreen::Show();
    if (gui) gui->ToggleIndicatorCanvases(true);
    GameManager::isGameStarted = true;
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->onGameStart.Dispatch();
    // Only when the HUD could not take over is the screen still showing; it closes here, once.
    if (Instance() == this) Close();
}

void MainScreen::OnDisappear() {
    UIPanel::OnDisappear();
    _instance = nullptr;
}
