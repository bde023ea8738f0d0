#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/OnScreenControl.h"

namespace engine {

class RectTransform;

// The on-screen movement stick. A finger pressed on it and dragged gives the offset from the stick's
// centre over `movementRange` (canvas units), at most 1 long; it feeds that vector to its control path
// and moves the knob. Lifting the finger, or switching the stick off, gives (0, 0).
class VirtualJoystick : public OnScreenControl,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
public:
    VirtualJoystick() { controlPath = "<Gamepad>/leftStick"; }

    float movementRange = 100.0f;
    Handle<RectTransform> handle;  // the knob, moved with the finger; may be absent

    Vector2 Direction() const { return _value; }
    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

private:
    void Follow(const PointerEventData& eventData);
    void Set(Vector2 value);
    Vector2 _value;
    int _pointerId = 0;
    bool _held = false;
};

}  // namespace engine
