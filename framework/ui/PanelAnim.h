/*
 * Holds the settings for bringing a panel in and out, and declares the calls that run them.
 * UIPanel drives it: its Awake passes itself to Setup, OnAppear calls StartAnimIn and OnDisappear
 * calls StartAnimOut. The two directions have separate fields for kind, time, fade, easing and
 * completion event, while unscaleTime, popup and rootGraphic are declared once for both.
 */
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/QzMonoBehaviour.h"
#include "framework/ui/EasingType.h"

class UIPanel;

// The in and out animations of a panel, set per panel by the designers. The panel is hidden when its
// out animation completes.
class PanelAnim : public QzMonoBehaviour {
public:
    enum class AnimInType {
        None = 0,
        FromTop = 1,
        FromLeft = 2,
        FromRight = 3,
        FromBot = 4,
        FadeAlpha = 5,
        FromScale = 6
    };
    // Each way out has the number of its counterpart in AnimInType, so FromLeft and ToLeft are
    // both 2; keep the pairs aligned when adding a kind.
    enum class AnimOutType {
        None = 0,
        ToTop = 1,
        ToLeft = 2,
        ToRight = 3,
        ToBot = 4,
        FadeAlpha = 5,
        ToScale = 6
    };

    AnimInType animIn = AnimInType::None;
    bool animInFade = true;
    engine::SceneEvent<> animInCompletedEvent;
    float animInTime = 0.35f;
    float delayAnimIn = 0.0f;
    float initScale = 0.0f;
    bool separateAxisAnimIn = false;
    EasingType animInEasingType = EasingType::OutQuad;
    engine::AnimationCurve animInCurve = DefaultCurve();
    EasingType animInXAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve animInXAxisCurve = DefaultCurve();
    EasingType animInYAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve animInYAxisCurve = DefaultCurve();

    // UIPanel::Close reads this. With None it hides the panel at once; with another value it
    // leaves the panel active and relies on the end of the out animation to hide it.
    AnimOutType animOut = AnimOutType::None;
    bool animOutFade = true;
    engine::SceneEvent<> animOutCompletedEvent;
    float animOutTime = 0.35f;
    float targetScale = 0.0f;
    bool separateAxisAnimOut = false;
    EasingType animOutEasingType = EasingType::OutQuad;
    engine::AnimationCurve animOutCurve = DefaultCurve();
    EasingType animOutXAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve animOutXAxisCurve = DefaultCurve();
    EasingType animOutYAxisEasingType = EasingType::OutQuad;
    engine::AnimationCurve animOutYAxisCurve = DefaultCurve();

    bool unscaleTime = false;
    // The box that moves or scales; without it the panel's whole canvas does.
    engine::Handle<engine::RectTransform> popup;
    engine::Handle<engine::CanvasGroup> rootGraphic;

    bool UsePopupAnim() const;
    // Where the box sits in the panel canvas's space.
    engine::Vector3 PopupLocalPos() const;

    void Setup(UIPanel* target);
    void StartAnimIn();
    void StartAnimOut();
    virtual void OnAnimInComplete();
    virtual void OnAnimOutComplete();

private:
    // The curve runs from value 0 at time 0 to value 1 at time 1, so it serves as a plain progress
    // curve for every curve field above.
    static engine::AnimationCurve DefaultCurve() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }
    engine::Transform* RootTransform() const;
    engine::Vector2 RootSize() const;
    engine::Transform* ScaledTransform() const;
    engine::Tween FadeRoot(float from, float to, float duration, float delay);
    engine::Tween& Finish(engine::Tween& tween, bool in);

    engine::Handle<UIPanel> _target;
    engine::Vector3 _initLocalPosition;
};
