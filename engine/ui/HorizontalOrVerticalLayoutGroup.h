#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// The shared base of HorizontalLayoutGroup and VerticalLayoutGroup.
// Children in a row or a column with spacing. Along the main axis each child gets between its minimum
// and preferred size as room allows, plus a share of the surplus by its flexible size; across, the
// full inner size when it is flexible, else its preferred size, aligned. Without size control a child
// keeps its own size and is only placed.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    Sizes Totals(int axis) const override;

public:
    void SetLayout(int axis) override;

private:
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    bool _vertical;
};

}  // namespace engine
