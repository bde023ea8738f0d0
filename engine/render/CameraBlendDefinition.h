#pragma once

namespace engine {

enum class CameraBlendStyle { Cut = 0, EaseInOut = 1, Linear = 2 };

// How a brain moves from one live camera to the next.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;  // seconds; 0 or less cuts

    bool isCut() const { return style == CameraBlendStyle::Cut || time <= 0.0f; }
    // Blend weight for the linear progress t in 0..1.
    float Evaluate(float t) const;
};

}  // namespace engine
