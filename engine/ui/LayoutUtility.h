#pragma once

namespace engine {

class RectTransform;

// The sizes a layout reads from an element: among the enabled layout elements on its object (graphics,
// layout groups, a LayoutElement), the one of highest priority that sets a value wins; ties take the
// larger. Preferred is never below minimum. Axis 0 is width, 1 height.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    // True when the element takes part in its parent's layout.
    static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace engine
