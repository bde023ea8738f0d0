#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/ButtonControl.h"

namespace engine {

enum class TouchPhase { None = 0, Began = 1, Moved = 2, Ended = 3, Canceled = 4, Stationary = 5 };

// One finger on the touch screen, from the frame it lands to the frame it lifts.
class TouchControl {
public:
    int touchId() const { return _touchId; }
    Vector2 position() const { return _position; }
    Vector2 startPosition() const { return _startPosition; }
    Vector2 delta() const { return _delta; }
    TouchPhase phase() const { return _phase; }
    const ButtonControl& press() const { return _press; }
    bool isInProgress() const {
        return _phase == TouchPhase::Began || _phase == TouchPhase::Moved || _phase == TouchPhase::Stationary;
    }

private:
    friend class InputSystem;
    int _touchId = 0;
    Vector2 _position;
    Vector2 _startPosition;
    Vector2 _delta;
    TouchPhase _phase = TouchPhase::None;
    ButtonControl _press;
};

}  // namespace engine
