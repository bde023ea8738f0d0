/*
 * Holds the arithmetic layout groups share: which children count, where content starts along an
 * axis, and how a child is pinned. Positions run from the left or top edge, so a result of
 * GetStartOffset can be passed on to SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        // Children without a RectTransform are skipped; the rest keep their sibling order.
        RectTransform* rt = t->GetChild(i)->gameObject()->GetComponent<RectTransform>();
        if (rt && LayoutUtility::TakesPartInLayout(*rt)) out.push_back(rt);
    }
    return out;
}

RectTransform* LayoutGroup::ownRect() const {
    return GetComponent<RectTransform>();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchors form a grid of three columns, counted row by row: MiddleRight is 5, giving 5 % 3
    // = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
    const int anchor = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
    const RectTransform* rt = ownRect();
    const float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // With width 200, padding 10 on both sides and content of 100, the surplus is 80, and centred
    // content starts at 10 + 40 = 50. Content of 240 makes it -60, so a centred start is -20 and
    // the overflow is shared by both sides.
    const float surplus = available - requiredSpace - pad;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, axis == 0 ? child.sizeDelta().x : child.sizeDelta().y);
}

namespace {
const TypeRegistration<LayoutGroup> registration("LayoutGroup", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
});
// AlignmentOnAxis computes with these numbers, so their order must not change.
const EnumRegistration<TextAnchor> anchorNames({{"UpperLeft", 0},
                                                {"UpperCenter", 1},
                                                {"UpperRight", 2},
                                                {"MiddleLeft", 3},
                                                {"MiddleCenter", 4},
                                                {"MiddleRight", 5},
                                                {"LowerLeft", 6},
                                                {"LowerCenter", 7},
                                                {"LowerRight", 8}});
}  // namespace

}  // namespace engine
