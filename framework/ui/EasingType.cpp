/*
 * Casts an ease's number straight to the tween library's, except Custom, which takes the curve.
 */
#include "framework/ui/EasingType.h"

void ApplyEasing(engine::Tween& tween, EasingType ease, const engine::AnimationCurve& curve) {
    if (ease == EasingType::Custom)
        tween.SetEase(curve);
    else
        tween.SetEase(static_cast<engine::Ease>(static_cast<int>(ease)));
}
