/*
 * Turns one captured finger into a stick vector. Press and drag go through Follow, which computes
 * the vector, and Set, which stores it, moves the knob and sends it to the control.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
    if (_held) return;  // one finger steers at a time
    _held = true;
    _pointerId = e.pointerId;
    Follow(e);
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
    if (_held && e.pointerId == _pointerId) Follow(e);
}

void VirtualJoystick::OnPointerUp(PointerEventData& e) {
    // Another finger lifting must not recentre the stick.
    if (!_held || e.pointerId != _pointerId) return;
    _held = false;
    Set(Vector2::zero());
}

// Clears the state and recentres the knob without going through Set, then hands over to the base
// class.
void VirtualJoystick::OnDisable() {
    _held = false;
    _value = Vector2::zero();
    if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(Vector2::zero());
    OnScreenControl::OnDisable();
}

void VirtualJoystick::Follow(const PointerEventData& e) {
    const RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(e.position, local)) return;
    // Avoids dividing by zero or a negative range.
    const float range = movementRange > 0.0f ? movementRange : 1.0f;
    Vector2 v = (local - rt->rect().center()) / range;
    // Limits the length but keeps the direction: with a range of 100, an offset of (30, 40) gives
    // (0.3, 0.4), and (150, 0) gives (1, 0).
    if (v.sqrMagnitude() > 1.0f) v = v.normalized();
    Set(v);
}

void VirtualJoystick::Set(Vector2 value) {
    _value = value;
    if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(value * movementRange);
    SendValueToControl(value);
}

namespace {
const TypeRegistration<VirtualJoystick> registration("VirtualJoystick", [](auto& t) {
    t.template Base<OnScreenControl>();
    t.Field("movementRange", &VirtualJoystick::movementRange)
        .Field("handle", &VirtualJoystick::handle)
        .Method("Enable", &VirtualJoystick::Enable)
        .Method("Disable", &VirtualJoystick::Disable);
});
}  // namespace

}  // namespace engine
