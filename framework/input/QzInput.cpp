/*
 * Answers pointer questions from whichever device is present, and copes with having neither.
 * Button queries share one helper that tries the mouse and then the touch screen.
 */
#include "framework/input/QzInput.h"

#include "engine/core/Screen.h"
#include "engine/ui/InputSystem.h"

namespace {
// Runs the same query on both devices in turn, so a connected but idle mouse does not hide a
// touch.
template <class Query>
bool AskPointer(Query query) {
    engine::InputSystem& input = engine::InputSystem::Current();
    if (engine::Mouse* mouse = input.mouse(); mouse && query(mouse->leftButton())) return true;
    engine::Touchscreen* touch = input.touchscreen();
    return touch && query(touch->primaryTouch().press());
}
}  // namespace

bool QzInput::IsMouseDown() {
    return AskPointer([](const engine::ButtonControl& b) { return b.wasPressedThisFrame(); });
}

bool QzInput::IsMouseUp() {
    return AskPointer([](const engine::ButtonControl& b) { return b.wasReleasedThisFrame(); });
}

bool QzInput::IsMouseHeld() {
    return AskPointer([](const engine::ButtonControl& b) { return b.isPressed(); });
}

engine::Vector2 QzInput::GetMousePosition() {
    engine::InputSystem& input = engine::InputSystem::Current();
    // Here touch wins over the mouse, the reverse of the button queries.
    if (engine::Touchscreen* touch = input.touchscreen()) return touch->primaryTouch().position();
    if (engine::Mouse* mouse = input.mouse()) return mouse->position();
    return engine::Vector2::zero();
}

bool QzInput::TryGetLeftSideTouchPoint(engine::Vector2& position) {
    // Reset first, so a false result leaves (0, 0) and not an old point.
    position = engine::Vector2::zero();
    engine::Touchscreen* touch = engine::InputSystem::Current().touchscreen();
    if (!touch) return false;
    for (const engine::TouchControl& finger : touch->touches()) {
        // A finger that lifted this frame is still listed but no longer touches.
        if (!finger.isInProgress() || !IsLeftSide(finger.position())) continue;
        position = finger.position();
        return true;
    }
    return false;
}

bool QzInput::IsLeftSide(engine::Vector2 pos) {
    const int width = engine::Screen::width();
    // A width of 0 answers false instead of dividing by it. At width 1000, x = 399 is left and x =
    // 400 is not.
    return width > 0 && pos.x / static_cast<float>(width) < LeftSideRatio;
}
