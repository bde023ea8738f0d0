/*
 * Returns the current input system's action of the given name, adding one with the default binding
 * only when none is found.
 */
#include "player/movement/PlayerInputActions.h"

#include "engine/ui/InputSystem.h"

engine::InputAction& PlayerInputActions::Get(const std::string& name, engine::InputAction::Type type,
                                             const std::string& defaultBinding) {
    engine::InputSystem& input = engine::InputSystem::Current();
    if (engine::InputAction* existing = input.FindAction(name)) return *existing;
    return input.AddAction(name, type, {defaultBinding});
}
