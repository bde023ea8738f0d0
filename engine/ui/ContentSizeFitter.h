#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine {

// Sizes its own rectangle to what the layout elements on its object ask for (a label's text, a
// layout group's children), per axis, when layouts are rebuilt.
class ContentSizeFitter : public MonoBehaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);
};

}  // namespace engine
