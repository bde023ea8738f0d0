#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/ButtonControl.h"

namespace engine {

// The mouse of the current engine, when it has one. Headless its state is what injection gives it.
class Mouse {
public:
    // Null when the device has no mouse.
    static Mouse* current();

    Vector2 position() const { return _position; }
    Vector2 delta() const { return _delta; }
    const ButtonControl& leftButton() const { return _leftButton; }
    // False until the first injected pointer event gives the mouse a place on the screen.
    bool placed() const { return _placed; }

private:
    friend class InputSystem;
    Vector2 _position;
    Vector2 _delta;
    ButtonControl _leftButton;
    bool _placed = false;
};

}  // namespace engine
