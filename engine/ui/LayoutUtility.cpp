/*
 * Answers size queries by scanning the components of an object for enabled ILayoutElements and
 * letting priority choose among their values. Nothing is cached, so each query reads the current
 * values.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

enum class Kind { Min, Preferred, Flexible };

float Value(const ILayoutElement& e, Kind kind, int axis) {
    switch (kind) {
        case Kind::Min:
            return axis == 0 ? e.minWidth() : e.minHeight();
        case Kind::Preferred:
            return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Kind::Flexible:
        default:
            return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
}

float Lookup(const RectTransform& rect, Kind kind, int axis, float fallback) {
    float best = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (const auto& c : rect.gameObject()->components()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !c->enabled()) continue;
        const float v = Value(*e, kind, axis);
        // A negative value means not set, so the element is passed over whatever its priority and
        // a lower one can supply the size.
        if (v < 0.0f) continue;
        const int priority = e->layoutPriority();
        // Priority beats size: 30 at priority 1 wins over 50 at priority 0, while at equal
        // priority the result is 50.
        if (!found || priority > bestPriority) {
            best = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Lookup(rect, Kind::Min, axis, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // A preferred size of 40 with a minimum of 60 gives 60.
    return std::max(GetMinSize(rect, axis), Lookup(rect, Kind::Preferred, axis, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Lookup(rect, Kind::Flexible, axis, 0.0f);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
    if (!rect.gameObject()->activeInHierarchy()) return false;
    // One enabled element with ignoreLayout is enough to take the object out; a disabled one has
    // no say.
    for (const LayoutElement* e : rect.gameObject()->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return false;
    return true;
}

}  // namespace engine
