#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

// One injected input change, as a test or the input script gives it.
struct InputEvent {
    enum class Kind {
        PointerDown,    // mouse left button down at `value`
        PointerMove,    // mouse to `value`
        PointerUp,      // mouse left button up (at `value` when `hasPosition`)
        TouchDown,      // finger `id` lands at `value`
        TouchMove,      // finger `id` to `value`
        TouchUp,        // finger `id` lifts
        Control,        // control path `name` takes `value` (a stick vector, or x for a button)
        PadDelta,       // touch pad `name` moves by `value` this frame
        ActionPress,    // action `name` pressed
        ActionRelease,  // action `name` released
        ActionTap       // action `name` pressed and released
    };

    Kind kind = Kind::PointerMove;
    int id = 0;
    std::string name;
    Vector2 value;
    bool hasPosition = true;
};

}  // namespace engine
