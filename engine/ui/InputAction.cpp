/*
 * Reduces all bound controls to one value and, for buttons, to a pressed state with its changes.
 * Binding edits and enabling both end in Refresh, which reads the controls again through the
 * InputSystem.
 */
#include "engine/ui/InputAction.h"

#include <algorithm>

#include "engine/ui/InputSystem.h"

namespace engine {

namespace {
constexpr float kPressPoint = 0.5f;
}

InputAction::InputAction(InputSystem& system, std::string name, Type type)
    : _system(system), _name(std::move(name)), _type(type) {}

void InputAction::AddBinding(const std::string& controlPath) {
    if (std::find(_bindings.begin(), _bindings.end(), controlPath) != _bindings.end()) return;
    _bindings.push_back(controlPath);
    Refresh(true);
}

void InputAction::RemoveBinding(const std::string& controlPath) {
    std::erase(_bindings, controlPath);
    Refresh(true);
}

void InputAction::Enable() {
    if (_enabled) return;
    _enabled = true;
    Refresh(false);
}

void InputAction::Disable() {
    if (!_enabled) return;
    _enabled = false;
    // The press is dropped without a release being flagged.
    _pressed = false;
    _value = Vector2::zero();
}

void InputAction::Refresh(bool notify) {
    if (!_enabled) return;
    // The strongest bound control wins, as when a stick and a key are both held.
    Vector2 strongest{_injected, 0.0f};
    for (const std::string& path : _bindings) {
        const Vector2 v = _system.ReadControl(path);
        // Only a strictly stronger control replaces the current one, so among equals the injected
        // press, then the earliest binding, wins.
        if (v.sqrMagnitude() > strongest.sqrMagnitude()) strongest = v;
    }
    _value = strongest;
    if (_type != Type::Button) return;
    const bool pressed = strongest.magnitude() >= kPressPoint;
    if (pressed == _pressed) return;
    _pressed = pressed;
    // The state is already stored, so a button held while enabling must be let go before it can
    // perform.
    if (!notify) return;
    if (pressed) {
        // Set before the event, so listeners already see the press in this frame.
        _pressedThisFrame = true;
        performed.Invoke(*this);
    } else {
        _releasedThisFrame = true;
    }
}

}  // namespace engine
