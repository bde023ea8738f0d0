#pragma once

namespace engine {

// Easing curves, numbered as the interface data stores them. Unset means "the default" (OutQuad for
// tweens, Linear for sequences).
enum class Ease {
    Unset = 0,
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
    InOutFlash,  // 35
};

constexpr float kDefaultOvershoot = 1.70158f;

// Progress (0 at t = 0, 1 at t = 1, beyond for overshooting curves) at time fraction t in [0, 1].
// overshootOrAmplitude: Back's overshoot, Elastic's amplitude, the number of flashes of the Flash curves.
// period: Elastic's period (0 picks 0.3, 0.45 for InOut); the Flash curves' decay in [0, 1] (0 keeps every
// flash at full height, 1 fades them out towards the end value).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

}  // namespace engine
