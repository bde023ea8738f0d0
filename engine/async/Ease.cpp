/*
 * Maps a time fraction to progress with one formula per curve, all reached through the switch in
 * EvaluateEase. The short polynomial, sine and circle curves are written inline, while bounce,
 * elastic and flash have helpers. The two shape parameters change meaning with the curve family.
 * The fraction is not clamped on entry, so callers must keep it within 0 to 1.
 */
#include "engine/async/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, the later three shifted so that each joins the one before at
// height 1. Since 2.75 squared is 7.5625, the first reaches 1 at t = 1 / 2.75; there the second
// gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1 as well. The added constants are the low points between
// bounces.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The same bounce turned around in both time and value, so the small hops come first.
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// Phase shift of the elastic wave; amplitudes below 1 would never reach the end value, so they become 1.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is raised through the reference, so the caller's wave uses the new value too.
    // A quarter period is what the arcsine formula gives for amplitude 1; amplitude 2 gives a
    // twelfth.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    // The end values are returned outright because the decaying power never gets to 0: at t = 0 it
    // is still 2^-10, which could leave a small offset.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (period == 0.0f) period = 0.3f;
    const float s = ElasticShift(amplitude, period);
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (period == 0.0f) period = 0.3f;
    const float s = ElasticShift(amplitude, period);
    // The shift makes amplitude times sine equal -1 at t = 0, so the curve starts from 0 and
    // swings around 1 while it dies away.
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (period == 0.0f) period = 0.3f * 1.5f;
    const float s = ElasticShift(amplitude, period);
    t = t * 2.0f - 1.0f;
    // Both branches give 0.5 where t is now 0, so the halves join without a jump.
    if (t < 0.0f)
        return -0.5f * (amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period));
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) * 0.5f + 1.0f;
}

float InOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    const float u = -2.0f * t + 2.0f;
    return 1.0f - u * u * 0.5f;
}

// The flash curves run back and forth between start and end `flashes` times, each leg shaped by the
// curve's In/Out form; an odd count ends on the end value, an even one back at the start.
float FlashCurve(Ease ease, float t, float flashes, float decay) {
    // At least one leg is run, whatever count is passed. EvaluateEase's default of 1.70158 rounds
    // to 2, an even count that ends back at 0.
    const int count = std::max(1, static_cast<int>(std::lround(flashes)));
    const float scaled = t * static_cast<float>(count);
    // At t = 1 the clamp stays on the last leg with s = 1 and does not open another.
    const int leg = std::min(static_cast<int>(std::floor(scaled)), count - 1);
    const float s = scaled - static_cast<float>(leg);
    float shaped = s;
    if (ease == Ease::InFlash) shaped = s * s;
    if (ease == Ease::OutFlash) shaped = 1.0f - (1.0f - s) * (1.0f - s);
    if (ease == Ease::InOutFlash) shaped = InOutQuad(s);
    const float base = leg % 2 == 0 ? shaped : 1.0f - shaped;
    const float end = count % 2 == 1 ? 1.0f : 0.0f;
    decay = decay < 0.0f ? 0.0f : (decay > 1.0f ? 1.0f : decay);
    // Decay shrinks the distance to the end value as time passes. For plain Flash with 3 flashes,
    // decay 1 and t = 0.5, the leg is 1 and base is 0.5, giving 1 + (0.5 - 1) * 0.5 = 0.75.
    return end + (base - end) * (1.0f - decay * t);
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    const float s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        // Unset is treated as OutQuad here, so a caller whose default is Linear has to replace it
        // before calling.
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            // The factor makes the halves meet: 4 * 0.125 = 0.5 from the left, and u = -1 gives
            // 0.5 from the right. The quartic and quintic versions do the same with 8 and 16.
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 1.0f - 0.5f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        case Ease::InExpo:
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            // Without the test the curve would stop at 1 - 2^-10, just short of the end.
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        case Ease::InCirc:
            // A t above 1 would make the root's argument negative and the result NaN.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(1.0f - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
        }
        case Ease::InElastic:
            return InElastic(t, overshootOrAmplitude, period);
        case Ease::OutElastic:
            return OutElastic(t, overshootOrAmplitude, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshootOrAmplitude, period);
        case Ease::InBack:
            // Negative until t passes s / (s + 1), about 0.63 for the default: at t = 0.5 it gives
            // about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            u -= 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a whole bounce at double speed and half height.
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return FlashCurve(ease, t, overshootOrAmplitude, period);
    }
    // Reached only by a number outside the enum, which then acts as Linear.
    return t;
}

}  // namespace engine
