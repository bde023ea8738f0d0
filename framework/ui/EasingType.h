#pragma once

#include "engine/async/Tween.h"
#include "engine/math/AnimationCurve.h"

// The eases of the interface animations: 1..35 are the tween library's eases of the same number,
// Custom uses the component's own curve.
enum class EasingType {
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
    Custom,
};

// The curve when the ease is Custom, the ease otherwise.
void ApplyEasing(engine::Tween& tween, EasingType ease, const engine::AnimationCurve& curve);
