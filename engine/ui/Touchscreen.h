#pragma once

#include <vector>

#include "engine/ui/TouchControl.h"

namespace engine {

// The touch screen of the current engine, when it has one. Touches are listed in the order their
// fingers landed; a lifted finger stays listed (phase Ended) for the frame it lifted in.
class Touchscreen {
public:
    // Null when the device has no touch screen.
    static Touchscreen* current();

    const std::vector<TouchControl>& touches() const { return _touches; }
    // The oldest finger listed, or an idle touch when there is none.
    const TouchControl& primaryTouch() const { return _touches.empty() ? _idle : _touches.front(); }

private:
    friend class InputSystem;
    std::vector<TouchControl> _touches;
    TouchControl _idle;
};

}  // namespace engine
