#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The interface layout of an object, beside its Transform: anchors in the parent's rectangle, a pivot,
// a size delta and an anchored position. The Transform's local x and y follow from these; moving the
// Transform directly (a tween, SetPosition) is taken back into the anchored position at the next read,
// so both views stay one.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    bool isBehaviour() const override { return false; }

    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);

    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (its origin at the pivot).
    Rect rect() const;
    Vector2 size() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vector3, 4> worldCorners() const;
    // Sets the size along an axis keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The screen point seen in this rectangle's local space (screen canvases: the screen plane maps onto
    // the canvas). False when the rectangle is edge-on to the screen.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The rect transform of the parent object, if it has one.
    RectTransform* parentRect() const;
    Vector2 parentSize() const;

    // Brings the Transform's local position in line with the layout (and takes a direct move back).
    void Reconcile() const;
    // Reconciles every rect transform from the root down to this one, so world reads are current.
    void ReconcileChain() const;

private:
    friend struct RectTransformFields;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition;
    mutable Vector2 _syncedLocal;
    mutable bool _synced = false;
};

}  // namespace engine
