#pragma once

#include <functional>

namespace engine {

// The phone's screen as the game sees it: size in pixels and dpi. Headless nothing is shown, so the size
// is whatever the app or a test sets; portrait 1080x1920 until then. Each engine keeps its own.
struct Screen {
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440.0f;

    static int width();
    static int height();
    static float dpi();
    // Sizes below one pixel are refused and keep the previous size.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Called after each change of resolution of the current engine's screen (the UI re-lays its canvases).
    static void AddResolutionListener(std::function<void()> listener);
};

}  // namespace engine
