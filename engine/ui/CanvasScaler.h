#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// Decides the scale factor of the canvas beside it: a constant one, or one that fits a reference
// resolution to the screen.
class CanvasScaler : public MonoBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // constant pixel size
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    float referencePixelsPerUnit = 100.0f;

    void OnEnable() override;
    void OnDisable() override;

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

    // Match: 2^lerp(log2(w / rw), log2(h / rh), match); expand: the smaller ratio; shrink: the larger.
    static float ScaleWithScreenSize(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match);
};

}  // namespace engine
