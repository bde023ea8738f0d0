/*
 * Turns drags of one captured finger into a named delta held by the InputSystem. The pad registers
 * itself in Awake, and readers fetch the sum by name without a pointer to the pad.
 */
#include "engine/ui/TouchPad.h"

#include "engine/core/TypeRegistration.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

Vector2 TouchPad::Delta(const std::string& name) {
    return InputSystem::Current().PadDelta(name);
}

void TouchPad::Awake() {
    InputSystem::Current().RegisterPad(this);
}
void TouchPad::OnDestroy() {
    InputSystem::Current().UnregisterPad(this);
}
void TouchPad::OnDisable() {
    // Drops the finger, so a pad disabled mid-drag can take a new press once enabled again.
    _held = false;
}

void TouchPad::OnPointerDown(PointerEventData& e) {
    // A second finger is ignored until the first lifts.
    if (_held) return;
    _held = true;
    _pointerId = e.pointerId;
}

void TouchPad::OnDrag(PointerEventData& e) {
    if (_held && e.pointerId == _pointerId)
        InputSystem::Current().AddPadDelta(padName, e.delta * sensitivity);
}

void TouchPad::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == _pointerId) _held = false;
}

namespace {
const TypeRegistration<TouchPad> registration("TouchPad", [](auto& t) {
    t.template Base<MonoBehaviour>();
    t.Field("padName", &TouchPad::padName)
        .Field("sensitivity", &TouchPad::sensitivity)
        .Method("Enable", &TouchPad::Enable)
        .Method("Disable", &TouchPad::Disable);
});
}  // namespace

}  // namespace engine
