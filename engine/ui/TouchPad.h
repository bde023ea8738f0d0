#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// A look pad: a finger dragged across it moves the pad's delta for the frame (screen pixels times
// `sensitivity`). Readers ask by name, as the camera code knows only the name of its pad.
class TouchPad : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
public:
    std::string padName = "Rotate";
    float sensitivity = 1.0f;

    // This frame's delta of the pad of that name; (0, 0) when nothing moved it.
    static Vector2 Delta(const std::string& name);
    static float Horizontal(const std::string& name) { return Delta(name).x; }
    static float Vertical(const std::string& name) { return Delta(name).y; }

    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

private:
    int _pointerId = 0;
    bool _held = false;
};

}  // namespace engine
