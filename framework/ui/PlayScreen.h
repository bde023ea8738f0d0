#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchPad.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/ui/UIPanel.h"

// The in-game HUD: movement stick, look pad, the no-ads button. Every feature that takes over the
// screen hides and shows the whole HUD through SetActiveAlpha.
class PlayScreen : public UIPanel {
public:
    engine::Handle<engine::CanvasGroup> interactControl;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::VirtualJoystick> joystick;
    engine::Handle<engine::TouchPad> touchpad;
    // The stick's rectangle, for its screen position.
    engine::Handle<engine::RectTransform> joystickTrans;
    engine::Handle<engine::GameObject> btnNoAds;

    // The showing HUD; null while closed.
    static PlayScreen* Instance() { return _instance.get(); }
    static void Show();

    UiPanelType GetId() const override { return UiPanelType::PlayScreen; }
    void OnAppear() override;
    void OnDisappear() override;
    void Init();
    void UpdateNoAdsButton();
    // Touch response changes at once; the look fades over 0.2 s, or at once when `isInstant`.
    void SetActiveAlpha(bool isEnable, bool isInstant);
    void SetInteractable(bool isInteractable);
    engine::Vector2 GetJoystickScreenPosition() const;

protected:
    void RegisterEvent() override;
    void UnregisterEvent() override;

private:
    inline static engine::Handle<PlayScreen> _instance;
    bool _isInited = false;
};
