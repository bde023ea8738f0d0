/*
 * Shapes and performs the mix of two camera shots: Evaluate turns linear progress into a weight,
 * and Lerp applies a weight to pose and lens. Both clamp their input to 0..1, so a mix cannot
 * overshoot either shot.
 */
#include "engine/render/CameraState.h"

#include "engine/math/Mathf.h"
#include "engine/render/CameraBlendDefinition.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    CameraState out;
    out.position = Vector3::LerpUnclamped(a.position, b.position, t);
    out.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
    out.lens.fieldOfView = Mathf::LerpUnclamped(a.lens.fieldOfView, b.lens.fieldOfView, t);
    out.lens.nearClipPlane = Mathf::LerpUnclamped(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    out.lens.farClipPlane = Mathf::LerpUnclamped(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return out;
}

float CameraBlendDefinition::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    switch (style) {
        case CameraBlendStyle::Cut:
            return 1.0f;
        case CameraBlendStyle::Linear:
            return t;
        case CameraBlendStyle::EaseInOut:
            // Leaves the switch for the formula below: t = 0.25 gives 0.0625 * 2.5 = 0.15625, and
            // 0.5 gives 0.5.
            break;
    }
    // Smoothstep: slow out of the old shot, slow into the new one.
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace engine
