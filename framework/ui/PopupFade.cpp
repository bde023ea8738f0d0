/*
 * Runs a timed fade as one tween sequence: optional delay, fade in, callback, stay, callback, fade
 * out, close. Show fills in the timings and callbacks first, because OnAppear leads straight
 * through Init to DoFade, which reads the timings while building the sequence.
 */
#include "framework/ui/PopupFade.h"

#include "framework/ui/CanvasGroupFade.h"

#include "engine/async/Sequence.h"
#include "engine/async/Tweens.h"
#include "engine/core/TypeRegistration.h"
#include "framework/ui/GUIManager.h"

namespace {
const engine::TypeRegistration<PopupFade> registration("PopupFade", [](auto& t) {
    t.template Base<UIPanel>();
    t.Field("fadeCanvasGroup", &PopupFade::fadeCanvasGroup)
        .Field("fadeDurationDefault", &PopupFade::fadeDurationDefault)
        .Field("stayTimeDefault", &PopupFade::stayTimeDefault);
});

}  // namespace

void PopupFade::Show(std::function<void()> onCompleteFadeIn, std::function<void()> onStartFadeOut,
                     float setDuration, float setStayTime, float setDelayFade) {
    auto* panel = dynamic_cast<PopupFade*>(GUIManager::Instance()->NewPanel(UiPanelType::PopupFade));
    if (!panel) return;
    _instance = panel;
    panel->_fadeDuration = setDuration;
    panel->_stayTime = setStayTime;
    panel->_delayFade = setDelayFade;
    panel->_onCompleteFadeIn = std::move(onCompleteFadeIn);
    panel->_onStartFadeOut = std::move(onStartFadeOut);
    panel->OnAppear();
}

// The sequence looks the callbacks up when it reaches them, so a replacement made during a fade
// still takes effect for a step that has not run yet.
void PopupFade::SetCallbacks(std::function<void()> onFadeIn, std::function<void()> onFadeOut) {
    _onCompleteFadeIn = std::move(onFadeIn);
    _onStartFadeOut = std::move(onFadeOut);
}

void PopupFade::OnAppear() {
    if (isInited) return;
    UIPanel::OnAppear();
    Init();
}

void PopupFade::Init() {
    if (fadeCanvasGroup) fadeCanvasGroup->alpha = 0.0f;
    DoFade();
}

void PopupFade::DoFade() {
    // With the timings left at -1 and the header's defaults, the fade takes 0.7 s in, 0.3 s of
    // stay and 0.7 s out, so the panel closes after 1.7 s.
    const float duration = _fadeDuration > 0.0f ? _fadeDuration : fadeDurationDefault;
    const float stay = _stayTime > 0.0f ? _stayTime : stayTimeDefault;
    // The callbacks hold a handle and test it, since the panel may be gone by the time a step
    // runs.
    engine::Handle<PopupFade> self(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (_delayFade > 0.0f) sequence.AppendInterval(_delayFade);
    if (fadeCanvasGroup) {
        fadeCanvasGroup->alpha = 0.0f;
        sequence.Append(FadeCanvasGroup(fadeCanvasGroup, 1.0f, duration));
    } else {
        // An interval of the same length stands in for the missing group, so the callbacks and the
        // close keep their timing.
        sequence.AppendInterval(duration);
    }
    sequence.AppendCallback([self] {
        if (self && self->_onCompleteFadeIn) self->_onCompleteFadeIn();
    });
    sequence.AppendInterval(stay);
    sequence.AppendCallback([self] {
        if (self && self->_onStartFadeOut) self->_onStartFadeOut();
    });
    if (fadeCanvasGroup)
        sequence.Append(FadeCanvasGroup(fadeCanvasGroup, 0.0f, duration));
    else
        sequence.AppendInterval(duration);
    sequence.OnComplete([self] {
        if (self) self->Close();
    });
}

void PopupFade::OnDisappear() {
    UIPanel::OnDisappear();
    _instance = nullptr;
}
