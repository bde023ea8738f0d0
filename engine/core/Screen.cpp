/*
 * Keeps the screen size and dpi as a service of the current engine and tells listeners when the
 * size is set. The static methods reach that state through State(). Without a current engine,
 * reads give the defaults and changes are dropped.
 */
#include "engine/core/Screen.h"

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Per engine, so one test's resolution never leaks into the next.
class ScreenState : public EngineService {
public:
    explicit ScreenState(Engine&) {}
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    std::vector<std::function<void()>> resolutionListeners;
};

// Null when no engine is current, which callers must check.
ScreenState* State() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->Service<ScreenState>() : nullptr;
}
}  // namespace

int Screen::width() {
    const ScreenState* s = State();
    return s ? s->width : kDefaultWidth;
}

int Screen::height() {
    const ScreenState* s = State();
    return s ? s->height : kDefaultHeight;
}

float Screen::dpi() {
    const ScreenState* s = State();
    return s ? s->dpi : kDefaultDpi;
}

void Screen::SetResolution(int width, int height) {
    ScreenState* s = State();
    if (!s) return;
    if (width < 1 || height < 1) {
        Debug::LogWarning("Screen::SetResolution " + std::to_string(width) + "x" + std::to_string(height) +
                          " refused: the screen keeps " + std::to_string(s->width) + "x" +
                          std::to_string(s->height));
        return;
    }
    // Both values are stored before a listener runs, so it reads the new size. Setting the same
    // size again also notifies.
    s->width = width;
    s->height = height;
    // A copy, so a listener may add another during the call.
    const auto listeners = s->resolutionListeners;
    for (const auto& listener : listeners) listener();
}

void Screen::AddResolutionListener(std::function<void()> listener) {
    if (ScreenState* s = State()) s->resolutionListeners.push_back(std::move(listener));
}

void Screen::SetDpi(float dpi) {
    ScreenState* s = State();
    // Zero, negative and NaN values fail this comparison and leave the dpi as it was.
    if (s && dpi > 0.0f) s->dpi = dpi;
}

}  // namespace engine
