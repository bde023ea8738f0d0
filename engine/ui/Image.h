#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

// A sprite drawn in the element's rectangle, possibly only partly (a fill bar, a radial timer).
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    std::string sprite;  // sprite name; empty for a plain coloured rectangle
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixel size (a warning when the sprite's size is not known).
    void SetNativeSize() override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    int layoutPriority() const override { return 0; }

private:
    friend struct ImageFields;
    float _fillAmount = 1.0f;
};

}  // namespace engine
