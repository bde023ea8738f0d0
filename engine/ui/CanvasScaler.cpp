/*
 * Computes the scale factor that the canvas on the same object lays itself out with.
 * Canvas::scaleFactor calls ComputeScaleFactor with the current screen size, and this component
 * calls Canvas::Sync when it is switched on or off. Changing a field here does not sync by itself;
 * the new value takes effect at the canvas's next Sync.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Sync();
}

// Canvas::scaleFactor ignores a disabled scaler and uses the canvas's own factor, so the layout
// has to be checked again.
void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Sync();
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    // A constant factor of zero or less falls back to 1.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    return ScaleWithScreenSize({static_cast<float>(screenWidth), static_cast<float>(screenHeight)},
                               referenceResolution, screenMatchMode, matchWidthOrHeight);
}

float CanvasScaler::ScaleWithScreenSize(Vector2 screen, Vector2 reference, ScreenMatchMode mode,
                                        float match) {
    // A reference of zero would divide by nothing: keep the canvas at pixel size.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || !(screen.x > 0.0f) || !(screen.y > 0.0f))
        return 1.0f;
    const float ratioW = screen.x / reference.x;
    const float ratioH = screen.y / reference.y;
    switch (mode) {
        // For a 1600x900 screen and an 800x600 reference the ratios are 2 and 1.5. Expand takes
        // 1.5, so the canvas is at least as large as the reference on both axes; Shrink takes 2,
        // giving 800x450, which never exceeds it.
        case ScreenMatchMode::Expand:
            return std::min(ratioW, ratioH);
        case ScreenMatchMode::Shrink:
            return std::max(ratioW, ratioH);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 give
            // logs 1 and -1, so a match of 0.5 yields 2^0 = 1, where a plain average would give
            // 1.25.
            const float logWidth = std::log2(ratioW);
            const float logHeight = std::log2(ratioH);
            const float weighted = Mathf::Lerp(logWidth, logHeight, match);
            return std::pow(2.0f, weighted);
        }
    }
}

namespace {
const TypeRegistration<CanvasScaler> registration("CanvasScaler", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
});
const EnumRegistration<CanvasScaler::ScaleMode> scaleModeNames({{"ConstantPixelSize", 0},
                                                                {"ScaleWithScreenSize", 1}});
const EnumRegistration<CanvasScaler::ScreenMatchMode> matchNames({{"MatchWidthOrHeight", 0},
                                                                  {"Expand", 1},
                                                                  {"Shrink", 2}});
}  // namespace

}  // namespace engine
