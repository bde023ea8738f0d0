/*
 * Sizes and places children in one row or column. ChildSizes gives what a single child wants,
 * Totals combines those wishes into the group's own, and SetLayout weighs them against the room
 * the rectangle really has. Each axis is handled on its own, either as the main one, where sizes
 * add up, or as the one across, where the largest child decides. The children are read again on
 * each call, so nothing is carried from one pass to the next.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                                                   int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // With minimum and preferred the same, there is no range in which an uncontrolled child's
        // slot could shrink.
        s.min = s.preferred = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    }
    // Forced expansion gives a weight of at least 1: a child at -1 or 0 rises to 1, while one at 3
    // keeps 3.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // True when the axis is not the one the children follow. A column gives true for axis 0 and
    // false for axis 1; a row gives the opposite.
    const bool across = _vertical != (axis == 1);
    Sizes total{pad, pad, 0.0f};
    const std::vector<RectTransform*> children = rectChildren();
    for (const RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop added a spacing after each child, one too many. Three children of 50 with spacing
    // 10 reach 180 and end at 170, plus padding. An empty group added none and stays at its
    // padding.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    // SetLayout divides by preferred minus minimum, so that difference must not be negative.
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const RectTransform* own = ownRect();
    if (!own) return;
    const float size = axis == 0 ? own->rect().width : own->rect().height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = _vertical != (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const std::vector<RectTransform*> children = rectChildren();

    if (across) {
        const float inner = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(*child, axis);
            // With 200 of inner room, a child of minimum 50 and preferred 120 gets 120, or the
            // full 200 when it is flexible. If the room is below the minimum, the minimum holds
            // and the child sticks out.
            const float space = Mathf::Clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = GetStartOffset(axis, space);
            if (control) {
                SetChildAlongAxis(*child, axis, start, space);
            } else {
                // Here `own` is the child's size and hides the group's rectangle of the same name.
                // The room left over is split by the alignment: a space of 200, a size of 80 and
                // an alignment of 0.5 shift the child by 60.
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (space - own) * alignment);
            }
        }
        return;
    }

    const Sizes total = Totals(axis);
    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // When no child can take the surplus, the block is aligned as a whole, and the padding is
        // taken off because the offset is asked for the children's extent alone. Otherwise weights
        // of 1 and 3 split a surplus of 100 into 25 and 75.
        if (total.flexible == 0.0f)
            position = GetStartOffset(
                axis,
                total.preferred - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexibleShare = surplus / total.flexible;
    }
    float minToPreferred = 0.0f;
    // Totals of 100 and 300 in a size of 200 give 0.5, so each child lands halfway between its
    // minimum and preferred size. Equal totals are skipped to avoid dividing by zero.
    if (total.min != total.preferred)
        minToPreferred = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float childSize = Mathf::Lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment);
        }
        // Moves on by the slot, not by the child's own size, so an uncontrolled child does not
        // shift the ones after it.
        position += childSize + spacing;
    }
}

namespace {
const TypeRegistration<HorizontalOrVerticalLayoutGroup> registration(
    "HorizontalOrVerticalLayoutGroup", [](auto& t) {
        using T = HorizontalOrVerticalLayoutGroup;
        t.template Base<LayoutGroup>();
        t.Field("spacing", &T::spacing)
            .Field("childControlWidth", &T::childControlWidth)
            .Field("childControlHeight", &T::childControlHeight)
            .Field("childForceExpandWidth", &T::childForceExpandWidth)
            .Field("childForceExpandHeight", &T::childForceExpandHeight);
    });
}  // namespace

}  // namespace engine
