#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// The base of the layout groups: places the object's active children (those not ignoring layout) in
// its rectangle and answers the size it would like for them. Layouts apply when rebuilt: every frame
// before pointer events, or at once through LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public MonoBehaviour, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sets children's sizes and positions along one axis (0 horizontal, 1 vertical).
    virtual void SetLayout(int axis) = 0;

    float minWidth() const override { return Totals(0).min; }
    float preferredWidth() const override { return Totals(0).preferred; }
    float flexibleWidth() const override { return Totals(0).flexible; }
    float minHeight() const override { return Totals(1).min; }
    float preferredHeight() const override { return Totals(1).preferred; }
    float flexibleHeight() const override { return Totals(1).flexible; }

protected:
    struct Sizes {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    virtual Sizes Totals(int axis) const = 0;

    std::vector<RectTransform*> rectChildren() const;
    RectTransform* ownRect() const;
    // Where content of `requiredSpace` (padding excluded) starts along the axis, by the alignment.
    float GetStartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    // Puts the child `position` from the left (axis 0) or top (axis 1) edge, with `size` if given.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
};

}  // namespace engine
