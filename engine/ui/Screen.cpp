/*
 * Holds the screen size and density as a service of the current engine and has the canvases synced
 * when the resolution changes.
 */
#include "engine/ui/Screen.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

// Per engine, so each test's engine starts from the default phone.
struct ScreenState : EngineService {
    explicit ScreenState(Engine&) {}
    int width = 1080;
    int height = 1920;
    float dpi = 440.0f;
};

ScreenState& State() {
    return Engine::Current().Service<ScreenState>();
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}

// Both sides must be positive; otherwise the old size stays whole and a warning is logged.
void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogWarning("Screen: ignored resolution " + std::to_string(width) + "x" +
                          std::to_string(height));
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
    // Comes after both fields are stored, so a canvas that asks for the size during the sync gets
    // the new one.
    Canvas::SyncAll();
}

void Screen::SetDpi(float dpi) {
    // Zero and negative values are dropped without a warning.
    if (dpi > 0.0f) State().dpi = dpi;
}

}  // namespace engine
