#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/ui/OnScreenControl.h"

namespace engine {

// An on-screen button: 1 on its control while a pointer holds it down, 0 when released.
class OnScreenButton : public OnScreenControl, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
};

}  // namespace engine
