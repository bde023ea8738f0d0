/*
 * Scrolls a content rectangle behind a viewport by shifting the content's anchored position.
 * Positions are measured by bringing the content's world corners into the viewport's local space,
 * so both boxes can be compared there. Dragging and setting a normalised position both end in
 * MoveContent, and a drag then measures again and pulls the content back if it ran past an end. No
 * scroll position is stored: it is derived from the two rectangles on each read.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

// Returns false, with both boxes unset, when the view or the content is absent; callers must stop
// there.
bool ScrollRect::ContentBounds(Bounds2& c, Bounds2& v) const {
    const RectTransform* view = viewRect();
    const RectTransform* body = content.get();
    if (!view || !body) return false;
    const Rect r = view->rect();
    v = {r.min(), r.max()};
    const std::array<Vector3, 4> corners = body->worldCorners();
    // Starting from an inverted infinite box lets the first corner set both limits. Taking all
    // four corners also covers content that is rotated against the view.
    c.min = {Mathf::Infinity, Mathf::Infinity};
    c.max = {-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector3& corner : corners) {
        const Vector3 local = view->transform()->InverseTransformPoint(corner);
        c.min = Vector2::Min(c.min, {local.x, local.y});
        c.max = Vector2::Max(c.max, {local.x, local.y});
    }
    return true;
}

float ScrollRect::Normalized(int axis) const {
    Bounds2 c, v;
    if (!ContentBounds(c, v)) return 0.0f;
    const float contentMin = axis == 0 ? c.min.x : c.min.y;
    const float viewMin = axis == 0 ? v.min.x : v.min.y;
    const float contentSize = axis == 0 ? c.max.x - c.min.x : c.max.y - c.min.y;
    const float viewSize = axis == 0 ? v.max.x - v.min.x : v.max.y - v.min.y;
    // Content that fits reads as at its start or its end, by which side it overhangs.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    // The hidden length left of or below the view, over the whole hidden length. Content from -150
    // to 150 in a view from -50 to 50 gives 100 / 200 = 0.5.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(int axis, float value) {
    Bounds2 c, v;
    if (!ContentBounds(c, v)) return;
    const float contentMin = axis == 0 ? c.min.x : c.min.y;
    const float viewMin = axis == 0 ? v.min.x : v.min.y;
    const float contentSize = axis == 0 ? c.max.x - c.min.x : c.max.y - c.min.y;
    const float viewSize = axis == 0 ? v.max.x - v.min.x : v.max.y - v.min.y;
    // Normalized solved for the content's minimum. With that same content, a value of 1 wants
    // -250, a move of -100, which brings the content's right end to the view's right end at 50.
    const float wantedMin = viewMin - value * (contentSize - viewSize);
    const float delta = wantedMin - contentMin;
    // Skips moves too small to matter, so setting the current position again does not touch the
    // layout.
    if (std::abs(delta) < 0.001f) return;
    MoveContent(axis == 0 ? Vector2{delta, 0.0f} : Vector2{0.0f, delta});
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

// Callers must already have found a view rectangle; only the content is checked here.
void ScrollRect::MoveContent(Vector2 localDelta) {
    RectTransform* body = content.get();
    if (!body) return;
    // The delta is in the viewport's space; bring it into the content's parent space.
    const Transform* view = viewRect()->transform();
    const Transform* parent = body->transform()->parent();
    Vector2 d = localDelta;
    // A content directly under the view already shares its space. Otherwise the delta goes through
    // world space as a vector, so scale and rotation count but position does not.
    if (parent && parent != view) {
        const Vector3 world = view->TransformVector({localDelta.x, localDelta.y, 0.0f});
        const Vector3 local = parent->InverseTransformVector(world);
        d = {local.x, local.y};
    }
    body->SetAnchoredPosition(body->anchoredPosition() + d);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    // A drag begun with another button, or while disabled, leaves the flag false, and OnDrag then
    // ignores the moves that follow.
    _dragging = e.button == PointerEventData::InputButton::Left && isActiveAndEnabled();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging) return;
    const RectTransform* view = viewRect();
    Vector2 now, before;
    if (!view || !view->ScreenPointToLocalPoint(e.position, now) ||
        !view->ScreenPointToLocalPoint(e.position - e.delta, before))
        return;
    // Subtracting two converted points gives the movement in local units: in a view scaled by 2, a
    // drag of 20 pixels moves the content by 10.
    Vector2 delta = now - before;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    MoveContent(delta);
    // Stop at the ends of content that is larger than the view.
    Bounds2 c, v;
    // Measured after the move. Moving content does not change its size, so these boxes serve both
    // axes, while Normalized takes the position afresh.
    if (!ContentBounds(c, v)) return;
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = axis == 0 ? c.max.x - c.min.x : c.max.y - c.min.y;
        const float viewSize = axis == 0 ? v.max.x - v.min.x : v.max.y - v.min.y;
        if (contentSize <= viewSize) continue;
        const float n = Normalized(axis);
        if (n < 0.0f || n > 1.0f) SetNormalized(axis, Mathf::Clamp01(n));
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

namespace {
const TypeRegistration<ScrollRect> registration("ScrollRect", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical);
});
}  // namespace

}  // namespace engine
