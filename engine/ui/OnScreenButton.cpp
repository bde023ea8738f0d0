/*
 * Writes 1 to the button's control on pointer down and 0 on pointer up, through OnScreenControl,
 * which also zeroes it if disabled mid-press.
 */
#include "engine/ui/OnScreenButton.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

void OnScreenButton::OnPointerDown(PointerEventData&) {
    SendValueToControl(1.0f);
}
void OnScreenButton::OnPointerUp(PointerEventData&) {
    SendValueToControl(0.0f);
}

namespace {
const TypeRegistration<OnScreenButton> registration("OnScreenButton",
                                                    [](auto& t) { t.template Base<OnScreenControl>(); });
}  // namespace

}  // namespace engine
