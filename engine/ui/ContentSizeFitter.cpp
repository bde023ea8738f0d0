/*
 * Sets the rect transform's size on one axis at a time from the minimum or preferred size that
 * LayoutUtility reports for the same object.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Axis 0 is horizontal and any other value is treated as vertical. An unconstrained axis returns
// before anything is measured or written, so its size stays as it was set elsewhere.
void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = GetComponent<RectTransform>();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

namespace {
const TypeRegistration<ContentSizeFitter> registration("ContentSizeFitter", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
});
const EnumRegistration<ContentSizeFitter::FitMode> fitNames({{"Unconstrained", 0},
                                                             {"MinSize", 1},
                                                             {"PreferredSize", 2}});
}  // namespace

}  // namespace engine
