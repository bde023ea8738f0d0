#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A scroll view: content larger than its viewport, moved by dragging or by setting the normalised
// position (0 at the left / bottom end, 1 at the right / top end). Dragging stops at the ends; there
// is no inertia or elastic overshoot.
class ScrollRect : public MonoBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return Normalized(0); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    struct Bounds2 {
        Vector2 min;
        Vector2 max;
    };
    RectTransform* viewRect() const;
    bool ContentBounds(Bounds2& contentBounds, Bounds2& viewBounds) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    void MoveContent(Vector2 localDelta);
    bool _dragging = false;
};

}  // namespace engine
