#pragma once

#include <string>

#include "engine/ui/InputAction.h"

// The player's input actions by name. An action nobody set up yet is made with the control path the
// on-screen control of the HUD feeds, so the stick, the jump button and scripted input reach it.
class PlayerInputActions {
public:
    static engine::InputAction& Get(const std::string& name, engine::InputAction::Type type,
                                    const std::string& defaultBinding);
};
