/*
 * Computes interface rectangles from anchors, pivot, size delta and anchored position, and keeps
 * the Transform's local x and y equal to the result. Sizes are worked out afresh on each call by
 * walking up the parents, while the position lives in two places that Reconcile brings together. A
 * change to the layout must therefore be wrapped in two Reconcile calls, one before the fields
 * change and one after. World corners and screen hit tests first reconcile the whole chain of
 * parents, because they read world transforms.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"

namespace engine {

namespace {
// Each axis has its own t, because the pivot that is passed in may differ in x and y.
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// A parent without a RectTransform counts as size zero, which leaves the size delta as the whole
// size.
Vector2 RectTransform::parentSize() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->size() : Vector2::zero();
}

// The anchors claim a share of the parent and the size delta is added to it. In a parent 400 wide,
// anchors 0 and 1 with a delta of -20 give 380; equal anchors give the delta alone.
Vector2 RectTransform::size() const {
    const Vector2 p = parentSize();
    return {p.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            p.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

// The pivot is the local origin, so a width of 100 with pivot x 0.25 runs from -25 to 75.
Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

// Where, in the parent's local space, the anchored position is measured from.
Vector2 RectTransform::AnchorReference() const {
    // Without a parent rectangle the anchored position and the local position are the same
    // numbers.
    const RectTransform* parent = parentRect();
    if (!parent) return Vector2::zero();
    const Rect pr = parent->rect();
    // When the anchors are apart, the pivot picks the point between them. In a parent spanning
    // -200 to 200, anchors 0 and 1 with pivot 0.5 measure from 0.
    const Vector2 anchor = LerpEach(_anchorMin, _anchorMax, _pivot);
    return {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
}

// Settles which side moved since the last call. A local position that differs from the one last
// written means the Transform was moved directly, and that wins; otherwise the layout wins and the
// Transform follows. It is const because reads need it too, hence the mutable fields.
void RectTransform::Reconcile() const {
    Transform* t = transform();
    const Vector3 local = t->localPosition();
    const Vector2 reference = AnchorReference();
    // Until the first sync there is no written position to compare with, so the layout is taken as
    // it stands.
    if (_synced && (local.x != _syncedLocal.x || local.y != _syncedLocal.y))
        _anchoredPosition = {local.x - reference.x, local.y - reference.y};
    const Vector2 want = reference + _anchoredPosition;
    // Writes only on a real difference, and keeps z, which the layout does not govern.
    if (want.x != local.x || want.y != local.y) t->SetLocalPosition({want.x, want.y, local.z});
    _syncedLocal = want;
    _synced = true;
}

// The chain ends at the first object whose parent has no RectTransform; anything above that is
// left alone.
void RectTransform::ReconcileChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect())
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Reconcile();
}

Vector2 RectTransform::anchoredPosition() const {
    Reconcile();
    return _anchoredPosition;
}

// The first Reconcile takes in a direct move while the old anchors still apply; measured after the
// change, it would give a wrong anchored position. The second moves the Transform to the new
// layout. The other setters follow the same pattern.
void RectTransform::SetAnchorMin(Vector2 v) {
    Reconcile();
    _anchorMin = v;
    Reconcile();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Reconcile();
    _anchorMax = v;
    Reconcile();
}
void RectTransform::SetPivot(Vector2 v) {
    Reconcile();
    _pivot = v;
    Reconcile();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Reconcile();
    _sizeDelta = v;
    Reconcile();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this call, a pending direct move would be found by the Reconcile below and would
    // overwrite the new value.
    Reconcile();
    _anchoredPosition = v;
    Reconcile();
}

// With anchored x 10, size delta 100 and pivot 0.5, the minimum offset is -40 and the maximum
// offset is 60.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one() - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. Going from -40 to -60 with
// pivot 0.5 and anchored x 10 makes the size delta 120 and the anchored x 0, so the maximum offset
// stays at 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    Reconcile();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::one() - _pivot);
    Reconcile();
}

// The mirror case: the size grows by the offset and the position shifts by the pivot's share,
// which holds the lower-left corner still.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    Reconcile();
    _sizeDelta += offset;
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Reconcile();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    const Vector2 p = parentSize();
    Vector2 delta = _sizeDelta;
    // For a width of 300 in a parent of 400 with anchors 0 and 1, the delta becomes -100.
    if (axis == Axis::Horizontal)
        delta.x = newSize - p.x * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = newSize - p.y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float newSize) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Reconcile();
    float& pivotAxis = vertical ? _pivot.y : _pivot.x;
    // The pivot lies inside the parent, so from the top or right edge the position is negative. An
    // inset of 10 and size of 100 with pivot 0.5 give -60 from the right edge and 60 from the
    // left.
    const float position = fromEnd ? -inset - newSize * (1.0f - pivotAxis) : inset + newSize * pivotAxis;
    // Only the axis of the edge changes; anchors, size and position on the other axis are kept.
    if (vertical) {
        _anchorMin.y = _anchorMax.y = anchor;
        _sizeDelta.y = newSize;
        _anchoredPosition.y = position;
    } else {
        _anchorMin.x = _anchorMax.x = anchor;
        _sizeDelta.x = newSize;
        _anchoredPosition.x = position;
    }
    Reconcile();
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    // A stale position on any parent rectangle would shift all four corners.
    ReconcileChain();
    const Rect r = rect();
    const Transform* t = transform();
    return {t->TransformPoint({r.xMin(), r.yMin(), 0.0f}), t->TransformPoint({r.xMin(), r.yMax(), 0.0f}),
            t->TransformPoint({r.xMax(), r.yMax(), 0.0f}), t->TransformPoint({r.xMax(), r.yMin(), 0.0f})};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    ReconcileChain();
    const Transform* t = transform();
    // A ray from the screen point straight into the scene, met with the rectangle's plane.
    const Vector3 normal = t->rotation() * Vector3::forward();
    const Vector3 direction = Vector3::forward();
    // The cosine of the angle between the ray and the plane's normal. Near 0 the ray runs along
    // the plane and the division below would blow up, so localPoint is left untouched and false is
    // returned.
    const float facing = Vector3::Dot(direction, normal);
    if (facing > -1e-6f && facing < 1e-6f) return false;
    const Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
    // For an unrotated rectangle at z 5, facing is 1 and the distance is 5.
    const float distance = Vector3::Dot(t->position() - origin, normal) / facing;
    const Vector3 local = t->InverseTransformPoint(origin + direction * distance);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
    const Rect r = rect();
    // Edges count as inside, so a rectangle covering the screen takes its last pixel row too.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// The anchored position is read and written through the layout, so copies take the current value.
struct RectTransformFields {
    static void Register(TypeRegistration<RectTransform>& t) {
        t.Field("anchorMin", &RectTransform::_anchorMin)
            .Field("anchorMax", &RectTransform::_anchorMax)
            .Field("pivot", &RectTransform::_pivot)
            .Field("sizeDelta", &RectTransform::_sizeDelta);
        FieldInfo anchored;
        anchored.name = "anchoredPosition";
        anchored.read = [](void* p, const nlohmann::json& j, ReadContext& c) {
            auto* r = static_cast<RectTransform*>(p);
            Vector2 v = r->_anchoredPosition;
            FieldCodec<Vector2>::Read(j, v, c);
            r->_anchoredPosition = v;
            // Forgets the last written position, so the next Reconcile places the Transform from
            // the value just read instead of taking the Transform's old position for a direct
            // move.
            r->_synced = false;
        };
        anchored.write = [](const void* p, WriteContext& c) {
            return FieldCodec<Vector2>::Write(static_cast<const RectTransform*>(p)->anchoredPosition(), c);
        };
        t.info().fields.push_back(std::move(anchored));
    }
};

namespace {
const TypeRegistration<RectTransform> registration("RectTransform",
                                                   [](auto& t) { RectTransformFields::Register(t); });
const EnumRegistration<RectTransform::Axis> axisNames({{"Horizontal", 0}, {"Vertical", 1}});
}  // namespace

}  // namespace engine
