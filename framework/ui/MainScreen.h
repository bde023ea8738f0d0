#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/ui/UIPanel.h"

// The start screen over the park. Its start button begins the game and hands over to the HUD.
class MainScreen : public UIPanel {
public:
    engine::Handle<engine::GameObject> introUI;
    engine::Handle<engine::GameObject> defaultUI;

    // The showing main screen; null while closed.
    static MainScreen* Instance() { return _instance.get(); }
    static void Show(bool isIntro);
    // The view the last Show chose.
    bool isIntro() const { return _isIntro; }

    UiPanelType GetId() const override { return UiPanelType::MainScreen; }
    void OnAppear() override;
    void OnDisappear() override;
    void Init();
    // The start button.
    void StartGame();

private:
    inline static engine::Handle<MainScreen> _instance;
    bool _isIntro = false;
};
