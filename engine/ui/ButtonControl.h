/*
 * Holds a pressed state and keeps its press and release edges readable until BeginFrame clears
 * both, so BeginFrame has to run before a frame's new input is applied.
 */
#pragma once

namespace engine {

// A two-state control (mouse button, finger contact) with this frame's edges.
class ButtonControl {
public:
    bool isPressed() const { return _pressed; }
    bool wasPressedThisFrame() const { return _pressedThisFrame; }
    bool wasReleasedThisFrame() const { return _releasedThisFrame; }

    void Press() {
        // A repeated press leaves the edge flag alone.
        if (_pressed) return;
        _pressed = true;
        _pressedThisFrame = true;
    }
    void Release() {
        if (!_pressed) return;
        _pressed = false;
        _releasedThisFrame = true;
    }
    void BeginFrame() { _pressedThisFrame = _releasedThisFrame = false; }

private:
    bool _pressed = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
};

}  // namespace engine
