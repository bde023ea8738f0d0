#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

class InputSystem;

// A named input the game reacts to, bound to control paths ("<Gamepad>/buttonSouth",
// "<Gamepad>/leftStick", or the path an on-screen control feeds). A button action performs when its
// strongest bound control reaches 0.5 from below; a value action is read each frame. A disabled
// action reads zero and performs nothing; enabling it takes the controls' state without performing.
class InputAction {
public:
    enum class Type { Button = 0, Value = 1 };

    InputAction(InputSystem& system, std::string name, Type type);

    const std::string& name() const { return _name; }
    Type type() const { return _type; }

    void AddBinding(const std::string& controlPath);
    void RemoveBinding(const std::string& controlPath);
    const std::vector<std::string>& bindings() const { return _bindings; }

    void Enable();
    void Disable();
    bool enabled() const { return _enabled; }

    // Raised on each press of a button action.
    SceneEvent<InputAction&> performed;

    Vector2 ReadVector2() const { return _enabled ? _value : Vector2::zero(); }
    float ReadFloat() const { return _enabled ? _value.magnitude() : 0.0f; }
    bool IsPressed() const { return _enabled && _pressed; }
    bool WasPressedThisFrame() const { return _pressedThisFrame; }
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }
    bool WasPerformedThisFrame() const { return _pressedThisFrame; }

private:
    friend class InputSystem;
    // Re-reads the bound controls; `notify` false takes the state without performing.
    void Refresh(bool notify);
    void BeginFrame() { _pressedThisFrame = _releasedThisFrame = false; }

    InputSystem& _system;
    std::string _name;
    Type _type;
    std::vector<std::string> _bindings;
    bool _enabled = true;
    float _injected = 0.0f;  // an injected press of the action itself
    Vector2 _value;
    bool _pressed = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
};

}  // namespace engine
