#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// What a pointer handler is told: where the pointer is, how it moved, and what its press is doing.
// One lives per pointer (the mouse is -1, fingers their touch ids) and is handed to every handler.
struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;      // the handler that took the pointer's enter
    Handle<GameObject> pointerPress;      // the handler that took the down (or would take the click)
    Handle<GameObject> rawPointerPress;   // the element that was under the pointer at the down
    Handle<GameObject> pointerDrag;       // the handler that takes the drag
    Handle<GameObject> pressEventCamera;  // the camera of the pressed canvas; none for an overlay
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled seconds of the last press
    bool used = false;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    void Use() { used = true; }
};

}  // namespace engine
