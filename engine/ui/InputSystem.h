#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputAction.h"
#include "engine/ui/InputEvent.h"
#include "engine/ui/Mouse.h"
#include "engine/ui/Touchscreen.h"

namespace engine {

class TouchPad;

// The input devices, control values, actions and touch-pad deltas of an engine, and the injection
// that feeds them. Headless there is no hardware: tests and the input script schedule input events,
// and each is applied at the start of the Input phase of the frame it is due in (frame numbers are
// Time::frameCount(); kNextFrame is whichever Input phase runs next). Per-frame edges (pressed or
// released this frame, pad deltas) last from one Input phase to the next.
// By default the device has both a mouse and a touch screen, so either kind of pointer can be fed.
class InputSystem : public EngineService {
public:
    static constexpr int64_t kNextFrame = -1;

    explicit InputSystem(Engine& engine);
    static InputSystem& Current();

    Mouse* mouse() { return _hasMouse ? &_mouse : nullptr; }
    Touchscreen* touchscreen() { return _hasTouchscreen ? &_touchscreen : nullptr; }
    void SetMousePresent(bool present) { _hasMouse = present; }
    void SetTouchscreenPresent(bool present) { _hasTouchscreen = present; }

    // Control values by path; unset paths read zero. Writing one refreshes the actions bound to it.
    Vector2 ReadControl(const std::string& path) const;
    void WriteControl(const std::string& path, Vector2 value);

    // Actions by name; adding an existing name gives the existing action.
    InputAction& AddAction(const std::string& name, InputAction::Type type,
                           const std::vector<std::string>& bindings = {});
    InputAction* FindAction(const std::string& name);

    // This frame's movement of the touch pad of that name.
    Vector2 PadDelta(const std::string& name) const;
    void AddPadDelta(const std::string& name, Vector2 delta);
    void RegisterPad(TouchPad* pad);
    void UnregisterPad(TouchPad* pad);

    // --- injection ---
    void Schedule(InputEvent event, int64_t frame = kNextFrame);
    // Due at the first Input phase whose unscaled time has reached `unscaledTime`.
    void ScheduleAtTime(InputEvent event, double unscaledTime);
    void PressPointer(Vector2 screenPoint, int64_t frame = kNextFrame);
    void MovePointer(Vector2 screenPoint, int64_t frame = kNextFrame);
    void ReleasePointer(int64_t frame = kNextFrame);
    void TouchDown(int touchId, Vector2 screenPoint, int64_t frame = kNextFrame);
    void TouchMove(int touchId, Vector2 screenPoint, int64_t frame = kNextFrame);
    void TouchUp(int touchId, int64_t frame = kNextFrame);
    void SetStick(const std::string& controlPath, Vector2 value, int64_t frame = kNextFrame);
    void InjectPadDelta(const std::string& padName, Vector2 delta, int64_t frame = kNextFrame);
    void PressAction(const std::string& action, int64_t frame = kNextFrame);
    void ReleaseAction(const std::string& action, int64_t frame = kNextFrame);
    void TapAction(const std::string& action, int64_t frame = kNextFrame);
    size_t pendingEvents() const { return _pending.size(); }

private:
    struct Pending {
        InputEvent event;
        int64_t frame;
        double time;
        bool byTime;
        uint64_t order;
    };

    void BeginInputFrame();
    void Apply(const InputEvent& event);
    bool OnScreen(Vector2 p) const;
    // The frame's mouse delta adds up every move.
    void MoveMouseTo(Vector2 p);
    TouchControl* FindTouch(int touchId);
    void SetActionInjection(const std::string& name, float value);

    Engine& _engine;
    bool _hasMouse = true;
    bool _hasTouchscreen = true;
    Mouse _mouse;
    Touchscreen _touchscreen;
    std::unordered_map<std::string, Vector2> _controls;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::unordered_map<std::string, Vector2> _padDeltas;
    std::vector<Handle<TouchPad>> _pads;
    std::vector<Pending> _pending;
    uint64_t _nextOrder = 0;
};

}  // namespace engine
