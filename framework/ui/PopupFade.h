#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UIPanel.h"

// A full-screen fade to black that hides a change of the scene set-up: fade in, the caller's change,
// a short stay, fade out, close.
class PopupFade : public UIPanel {
public:
    engine::Handle<engine::CanvasGroup> fadeCanvasGroup;
    float fadeDurationDefault = 0.7f;
    float stayTimeDefault = 0.3f;

    // The showing fade; null once it has closed.
    static PopupFade* Instance() { return _instance.get(); }
    // Numbers of 0 or less take the defaults (a delay of 0 or less is no delay).
    static void Show(std::function<void()> onCompleteFadeIn, std::function<void()> onStartFadeOut,
                     float setDuration = -1.0f, float setStayTime = -1.0f, float setDelayFade = -1.0f);
    void SetCallbacks(std::function<void()> onFadeIn, std::function<void()> onFadeOut);

    UiPanelType GetId() const override { return UiPanelType::PopupFade; }
    void OnAppear() override;
    void OnDisappear() override;
    void Init();

private:
    void DoFade();

    inline static engine::Handle<PopupFade> _instance;
    std::function<void()> _onCompleteFadeIn;
    std::function<void()> _onStartFadeOut;
    float _fadeDuration = -1.0f;
    float _stayTime = -1.0f;
    float _delayFade = -1.0f;
};
