/*
 * Animates a panel in and out by moving, scaling or fading it, acting on its popup box or, without
 * one, on the whole root canvas. Setup has to come first: it stores the panel and the rest
 * position to which both starts return the box. StartAnimIn and StartAnimOut then clear running
 * tweens, reset the pose, add an optional side fade and start the main tween. Finish ties that
 * tween to OnAnimInComplete or OnAnimOutComplete, and the latter hides the panel. The None types
 * return before any tween starts, so neither completion runs for them.
 */
#include "framework/ui/PanelAnim.h"

#include "framework/ui/CanvasGroupFade.h"

#include "engine/async/Tweens.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIPanel.h"

namespace {
// The numbers repeat the values of EasingType, which ApplyEasing casts to the tween library's
// eases, so a new ease needs the same number in both places.
const engine::EnumRegistration<EasingType> easingNames({
    {"Linear", 1},       {"InSine", 2},     {"OutSine", 3},     {"InOutSine", 4},   {"InQuad", 5},
    {"OutQuad", 6},      {"InOutQuad", 7},  {"InCubic", 8},     {"OutCubic", 9},    {"InOutCubic", 10},
    {"InQuart", 11},     {"OutQuart", 12},  {"InOutQuart", 13}, {"InQuint", 14},    {"OutQuint", 15},
    {"InOutQuint", 16},  {"InExpo", 17},    {"OutExpo", 18},    {"InOutExpo", 19},  {"InCirc", 20},
    {"OutCirc", 21},     {"InOutCirc", 22}, {"InElastic", 23},  {"OutElastic", 24}, {"InOutElastic", 25},
    {"InBack", 26},      {"OutBack", 27},   {"InOutBack", 28},  {"InBounce", 29},   {"OutBounce", 30},
    {"InOutBounce", 31}, {"Flash", 32},     {"InFlash", 33},    {"OutFlash", 34},   {"InOutFlash", 35},
    {"Custom", 36},
});
const engine::EnumRegistration<PanelAnim::AnimInType> animInNames({{"None", 0},
                                                                   {"FromTop", 1},
                                                                   {"FromLeft", 2},
                                                                   {"FromRight", 3},
                                                                   {"FromBot", 4},
                                                                   {"FadeAlpha", 5},
                                                                   {"FromScale", 6}});
const engine::EnumRegistration<PanelAnim::AnimOutType> animOutNames({{"None", 0},
                                                                     {"ToTop", 1},
                                                                     {"ToLeft", 2},
                                                                     {"ToRight", 3},
                                                                     {"ToBot", 4},
                                                                     {"FadeAlpha", 5},
                                                                     {"ToScale", 6}});

const engine::TypeRegistration<PanelAnim> registration("PanelAnim", [](auto& t) {
    t.template Base<QzMonoBehaviour>();
    t.Field("animIn", &PanelAnim::animIn)
        .Field("animInFade", &PanelAnim::animInFade)
        .Field("animInCompletedEvent", &PanelAnim::animInCompletedEvent)
        .Field("animInTime", &PanelAnim::animInTime)
        .Field("delayAnimIn", &PanelAnim::delayAnimIn)
        .Field("initScale", &PanelAnim::initScale)
        .Field("separateAxisAnimIn", &PanelAnim::separateAxisAnimIn)
        .Field("animInEasingType", &PanelAnim::animInEasingType)
        .Field("animInCurve", &PanelAnim::animInCurve)
        .Field("animInXAxisEasingType", &PanelAnim::animInXAxisEasingType)
        .Field("animInXAxisCurve", &PanelAnim::animInXAxisCurve)
        .Field("animInYAxisEasingType", &PanelAnim::animInYAxisEasingType)
        .Field("animInYAxisCurve", &PanelAnim::animInYAxisCurve)
        .Field("animOut", &PanelAnim::animOut)
        .Field("animOutFade", &PanelAnim::animOutFade)
        .Field("animOutCompletedEvent", &PanelAnim::animOutCompletedEvent)
        .Field("animOutTime", &PanelAnim::animOutTime)
        .Field("targetScale", &PanelAnim::targetScale)
        .Field("separateAxisAnimOut", &PanelAnim::separateAxisAnimOut)
        .Field("animOutEasingType", &PanelAnim::animOutEasingType)
        .Field("animOutCurve", &PanelAnim::animOutCurve)
        .Field("animOutXAxisEasingType", &PanelAnim::animOutXAxisEasingType)
        .Field("animOutXAxisCurve", &PanelAnim::animOutXAxisCurve)
        .Field("animOutYAxisEasingType", &PanelAnim::animOutYAxisEasingType)
        .Field("animOutYAxisCurve", &PanelAnim::animOutYAxisCurve)
        .Field("unscaleTime", &PanelAnim::unscaleTime)
        .Field("popup", &PanelAnim::popup)
        .Field("rootGraphic", &PanelAnim::rootGraphic);
});
}  // namespace

// A fade changes neither position nor scale, so it does not count. One moving or scaling direction
// is enough: None on the way in with ToTop on the way out gives true.
bool PanelAnim::UsePopupAnim() const {
    const bool in = animIn != AnimInType::None && animIn != AnimInType::FadeAlpha;
    const bool out = animOut != AnimOutType::None && animOut != AnimOutType::FadeAlpha;
    return in || out;
}

// Null before Setup, or when the panel has no root canvas; both starts then leave out the root's
// share of the work.
engine::Transform* PanelAnim::RootTransform() const {
    return _target && _target->root ? _target->root->transform() : nullptr;
}

engine::Vector2 PanelAnim::RootSize() const {
    if (!_target || !_target->root) return {0.0f, 0.0f};
    const engine::Canvas* canvas = _target->root.get();
    const engine::Rect rect = canvas->rectTransform() ? canvas->rectTransform()->rect() : engine::Rect();
    // A rect 1080 wide at a scale factor of 0.5 gives 540, and a missing root canvas counts as
    // factor 1.
    const float scale = canvas->rootCanvas() ? canvas->rootCanvas()->scaleFactor() : 1.0f;
    return {rect.width * scale, rect.height * scale};
}

// The popup may sit several parents below the root, so its world position is brought into the
// root's space, where the slide distances are measured.
engine::Vector3 PanelAnim::PopupLocalPos() const {
    engine::Transform* root = RootTransform();
    if (!popup || !root) return engine::Vector3::zero();
    return root->InverseTransformPoint(popup->transform()->position());
}

engine::Transform* PanelAnim::ScaledTransform() const {
    return popup ? popup->transform() : RootTransform();
}

void PanelAnim::Setup(UIPanel* target) {
    // Call this while the popup is at rest: during a slide it would record the displaced position,
    // and each later animation would reset the box to it.
    _target = target;
    _initLocalPosition =
        UsePopupAnim() && popup ? popup->transform()->localPosition() : transform()->localPosition();
}

// The starting alpha is written at once and not after the delay, so the panel does not show at its
// old alpha while it waits. The group is used unchecked, which is why the callers test rootGraphic
// first.
engine::Tween PanelAnim::FadeRoot(float from, float to, float duration, float delay) {
    engine::Handle<engine::CanvasGroup> group = rootGraphic;
    group->alpha = from;
    return FadeCanvasGroup(group, to, duration).SetDelay(delay).SetUpdate(unscaleTime);
}

engine::Tween& PanelAnim::Finish(engine::Tween& tween, bool in) {
    // The tween may outlive this component, so the callback holds a handle and tests it, where a
    // captured this could dangle.
    engine::Handle<PanelAnim> self(this);
    tween.SetUpdate(unscaleTime).OnComplete([self, in] {
        if (!self) return;
        if (in)
            self->OnAnimInComplete();
        else
            self->OnAnimOutComplete();
    });
    return tween;
}

void PanelAnim::StartAnimIn() {
    if (rootGraphic) {
        // An earlier fade-out leaves the group at 0; without this a panel reopened with no fade
        // would stay invisible.
        rootGraphic->alpha = 1.0f;
        // Killing by the group works because FadeCanvasGroup makes it the tween's target.
        engine::Tweens::Kill(rootGraphic.get());
    }
    if (popup) {
        // Killed before the reset, so that no running slide writes over the restored position. The
        // relative moves below depend on starting from that position.
        engine::Tweens::Kill(popup->transform());
        popup->transform()->SetLocalPosition(_initLocalPosition);
        popup->transform()->SetLocalScale(engine::Vector3::one());
    }
    engine::Transform* root = RootTransform();
    if (root) {
        root->SetLocalScale(engine::Vector3::one());
        engine::Tweens::Kill(root);
        engine::Tweens::Complete(_target->root.get());
    }
    if (animIn == AnimInType::None) return;
    // The side fade lasts three quarters of the move: with animInTime 0.4 the panel is opaque
    // after 0.3. It gets no Finish, as the main tween reports the end.
    if (rootGraphic && animInFade) FadeRoot(0.0f, 1.0f, 0.75f * animInTime, delayAnimIn);

    // For the popup: the box is first displaced by a distance, and the relative tween adds the
    // opposite distance, which lands it back on its rest position.
    const auto slide = [this](engine::Tween tween) {
        tween.SetRelative().SetDelay(delayAnimIn);
        ApplyEasing(tween, animInEasingType, animInCurve);
        Finish(tween, true);
    };
    // For the root and for scaling, where the end value is fixed at 0 or 1 and needs no relative
    // move.
    const auto moveTo = [this](engine::Tween tween) {
        tween.SetDelay(delayAnimIn);
        ApplyEasing(tween, animInEasingType, animInCurve);
        Finish(tween, true);
    };
    const engine::Vector2 size = RootSize();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    switch (animIn) {
        case AnimInType::FromTop:
        case AnimInType::FromBot:
        case AnimInType::FromLeft:
        case AnimInType::FromRight:
            if (popup) {
                engine::Transform* box = popup->transform();
                const engine::Vector3 at = PopupLocalPos();
                const engine::Rect rect = popup->rect();
                engine::Vector3 pos = box->localPosition();
                if (animIn == AnimInType::FromTop) {
                    // Half the root's height, less the popup's offset from the centre, plus half
                    // its own height. In a root 1000 high, a popup at y 150 and 200 high gets 500
                    // - 150 + 100 = 450: its centre starts at 600 and its lower edge at 500, just
                    // on the root's top edge.
                    const float d = size.y / 2 - at.y + rect.height / 2;
                    box->SetLocalPosition({pos.x, pos.y + d, pos.z});
                    slide(engine::Tweens::LocalMoveY(box, -d, animInTime));
                } else if (animIn == AnimInType::FromBot) {
                    // Going down, the offset adds: the same popup gets 500 + 150 + 100 = 750, so
                    // its centre starts at -600 and its upper edge at -500.
                    const float d = size.y / 2 + at.y + rect.height / 2;
                    box->SetLocalPosition({pos.x, pos.y - d, pos.z});
                    slide(engine::Tweens::LocalMoveY(box, d, animInTime));
                } else if (animIn == AnimInType::FromLeft) {
                    // The horizontal pair repeats these sums with x and width: the offset adds
                    // towards the left and subtracts towards the right.
                    const float d = size.x / 2 + at.x + rect.width / 2;
                    box->SetLocalPosition({pos.x - d, pos.y, pos.z});
                    slide(engine::Tweens::LocalMoveX(box, d, animInTime));
                } else {
                    const float d = size.x / 2 - at.x + rect.width / 2;
                    box->SetLocalPosition({pos.x + d, pos.y, pos.z});
                    slide(engine::Tweens::LocalMoveX(box, -d, animInTime));
                }
            } else if (root) {
                // Screen pixels as local units: the whole canvas comes from a screen away.
                if (animIn == AnimInType::FromTop) {
                    // The root's rest position is taken to be the origin, so the other axes are
                    // set to 0 as well and only this one is tweened.
                    root->SetLocalPosition({0, screenHeight, 0});
                    moveTo(engine::Tweens::LocalMoveY(root, 0, animInTime));
                } else if (animIn == AnimInType::FromBot) {
                    root->SetLocalPosition({0, -screenHeight, 0});
                    moveTo(engine::Tweens::LocalMoveY(root, 0, animInTime));
                } else if (animIn == AnimInType::FromLeft) {
                    root->SetLocalPosition({-screenWidth, 0, 0});
                    moveTo(engine::Tweens::LocalMoveX(root, 0, animInTime));
                } else {
                    root->SetLocalPosition({screenWidth, 0, 0});
                    moveTo(engine::Tweens::LocalMoveX(root, 0, animInTime));
                }
            }
            break;
        case AnimInType::FadeAlpha:
            if (rootGraphic) {
                // Here the fade is the main tween: it takes the full time and carries the
                // completion. The easing fields are not applied to it.
                engine::Tween fade = FadeRoot(0.0f, 1.0f, animInTime, delayAnimIn);
                Finish(fade, true);
            }
            break;
        case AnimInType::FromScale:
            if (engine::Transform* scaled = ScaledTransform()) {
                // Set before the delay runs, so the panel waits at its small size and does not
                // jump there when the tween begins.
                scaled->SetLocalScale({initScale, initScale, 1.0f});
                if (separateAxisAnimIn) {
                    engine::Tween x = engine::Tweens::ScaleX(scaled, 1.0f, animInTime).SetDelay(delayAnimIn);
                    ApplyEasing(x, animInXAxisEasingType, animInXAxisCurve);
                    // Only the x tween reports the end. Both axes share one duration and delay,
                    // and a Finish on y as well would raise the completion event twice.
                    Finish(x, true);
                    engine::Tween y = engine::Tweens::ScaleY(scaled, 1.0f, animInTime).SetDelay(delayAnimIn);
                    ApplyEasing(y, animInYAxisEasingType, animInYAxisCurve);
                    y.SetUpdate(unscaleTime);
                } else {
                    moveTo(engine::Tweens::Scale(scaled, engine::Vector3::one(), animInTime));
                }
            }
            break;
        case AnimInType::None:
            break;
    }
}

void PanelAnim::StartAnimOut() {
    if (popup) {
        // If the way in was cut short, its tween is stopped and the box put back, because the
        // relative moves out would otherwise add to a displaced position.
        engine::Tweens::Kill(popup->transform());
        popup->transform()->SetLocalPosition(_initLocalPosition);
        popup->transform()->SetLocalScale(engine::Vector3::one());
    }
    engine::Transform* root = RootTransform();
    if (root) engine::Tweens::Complete(_target->root.get());
    if (animOut == AnimOutType::None) return;
    // No delay on the way out. At three quarters of the time the panel is already transparent
    // while the main tween still runs.
    if (rootGraphic && animOutFade) FadeRoot(1.0f, 0.0f, 0.75f * animOutTime, 0.0f);

    // One helper with a flag: popup slides are relative distances, while root moves and scaling
    // name their end value.
    const auto run = [this](engine::Tween tween, bool relative) {
        tween.SetRelative(relative);
        ApplyEasing(tween, animOutEasingType, animOutCurve);
        Finish(tween, false);
    };
    const engine::Vector2 size = RootSize();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    switch (animOut) {
        case AnimOutType::ToTop:
        case AnimOutType::ToBot:
        case AnimOutType::ToLeft:
        case AnimOutType::ToRight:
            if (popup) {
                engine::Transform* box = popup->transform();
                const engine::Vector3 at = PopupLocalPos();
                const engine::Rect rect = popup->rect();
                // The distances of the way in with the signs turned outward: a popup at y 150, 200
                // high, in a root 1000 high moves up 450 for ToTop or down 750 for ToBot, and so
                // ends just outside the edge.
                if (animOut == AnimOutType::ToTop)
                    run(engine::Tweens::LocalMoveY(box, size.y / 2 - at.y + rect.height / 2, animOutTime),
                        true);
                else if (animOut == AnimOutType::ToBot)
                    run(engine::Tweens::LocalMoveY(box, -(size.y / 2 + at.y + rect.height / 2), animOutTime),
                        true);
                else if (animOut == AnimOutType::ToLeft)
                    run(engine::Tweens::LocalMoveX(box, -(size.x / 2 + at.x + rect.width / 2), animOutTime),
                        true);
                else
                    run(engine::Tweens::LocalMoveX(box, size.x / 2 - at.x + rect.width / 2, animOutTime),
                        true);
            } else if (root) {
                // A quarter of the screen out, while the way in comes from a whole screen away.
                if (animOut == AnimOutType::ToTop)
                    run(engine::Tweens::LocalMoveY(root, screenHeight / 4, animOutTime), false);
                else if (animOut == AnimOutType::ToBot)
                    run(engine::Tweens::LocalMoveY(root, -screenHeight / 4, animOutTime), false);
                else if (animOut == AnimOutType::ToLeft)
                    run(engine::Tweens::LocalMoveX(root, -screenWidth / 4, animOutTime), false);
                else
                    run(engine::Tweens::LocalMoveX(root, screenWidth / 4, animOutTime), false);
            }
            break;
        case AnimOutType::FadeAlpha:
            // Without a root graphic nothing fades and nothing hides the panel.
            if (rootGraphic) {
                // Its completion is what hides the panel, so this fade needs Finish, unlike the
                // side fade above.
                engine::Tween fade = FadeRoot(1.0f, 0.0f, animOutTime, 0.0f);
                Finish(fade, false);
            }
            break;
        case AnimOutType::ToScale:
            if (engine::Transform* scaled = ScaledTransform()) {
                // The shrink starts from full size even when the way in had not finished growing.
                scaled->SetLocalScale(engine::Vector3::one());
                if (separateAxisAnimOut) {
                    engine::Tween x = engine::Tweens::ScaleX(scaled, targetScale, animOutTime);
                    ApplyEasing(x, animOutXAxisEasingType, animOutXAxisCurve);
                    // As on the way in, x alone carries the completion; with a Finish on y too,
                    // the event and Hide would both run twice.
                    Finish(x, false);
                    engine::Tween y = engine::Tweens::ScaleY(scaled, targetScale, animOutTime);
                    ApplyEasing(y, animOutYAxisEasingType, animOutYAxisCurve);
                    y.SetUpdate(unscaleTime);
                } else {
                    run(engine::Tweens::Scale(scaled, engine::Vector3(targetScale, targetScale, targetScale),
                                              animOutTime),
                        false);
                }
            }
            break;
        case AnimOutType::None:
            break;
    }
}

void PanelAnim::OnAnimInComplete() {
    animInCompletedEvent.Invoke();
}

// Listeners are told first, before Hide is called on the panel. CancelInvoke comes between the
// two, so delayed calls still pending on this component, including ones a listener has just
// scheduled, are dropped before the panel is hidden.
void PanelAnim::OnAnimOutComplete() {
    animOutCompletedEvent.Invoke();
    CancelInvoke();
    if (_target) _target->Hide();
}
