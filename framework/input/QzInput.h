#pragma once

#include "engine/math/Vector2.h"

// Pointer queries that hide whether the game runs with a mouse or a touch screen. Keeps no state:
// every answer is read from the input system at the moment of the call.
class QzInput {
public:
    // The left side of the screen, as a fraction of its width (strictly less counts as left).
    static constexpr float LeftSideRatio = 0.4f;

    // The mouse answers first; only without a matching mouse button is the primary touch asked.
    static bool IsMouseDown();
    static bool IsMouseUp();
    static bool IsMouseHeld();
    // The primary touch when a touch screen exists, else the mouse, else (0, 0).
    static engine::Vector2 GetMousePosition();
    // The first finger down, in landing order, on the left side of the screen.
    static bool TryGetLeftSideTouchPoint(engine::Vector2& position);
    static bool IsLeftSide(engine::Vector2 pos);
};
