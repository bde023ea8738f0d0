/*
 * Turns scheduled input events into device, action and pad state once per frame. The helpers wrap
 * their arguments in an InputEvent and append it to _pending; the hook on the Input phase clears
 * last frame's edges, picks out the events that are due and passes them to Apply. Apply then
 * changes the mouse, the touch list, a control value, a pad delta or an action's injected value,
 * so code running later in the frame sees the finished result. WriteControl and AddPadDelta can
 * also be called directly and take effect at once, without the queue.
 */
#include "engine/ui/InputSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/ui/TouchPad.h"

namespace engine {

namespace {
std::string Describe(Vector2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
}  // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine) {
    // The hook keeps a bare this, so the system must outlive the last Input phase the engine runs.
    engine.AddPhaseHook(FramePhase::Input, [this] { BeginInputFrame(); });
}

InputSystem& InputSystem::Current() {
    return Engine::Current().Service<InputSystem>();
}

Mouse* Mouse::current() {
    return InputSystem::Current().mouse();
}
Touchscreen* Touchscreen::current() {
    return InputSystem::Current().touchscreen();
}

Vector2 InputSystem::ReadControl(const std::string& path) const {
    auto it = _controls.find(path);
    return it == _controls.end() ? Vector2::zero() : it->second;
}

void InputSystem::WriteControl(const std::string& path, Vector2 value) {
    _controls[path] = value;
    // The value is stored before the refresh, so an action that reads its control back finds the
    // new one.
    for (const auto& action : _actions)
        if (std::find(action->_bindings.begin(), action->_bindings.end(), path) != action->_bindings.end())
            action->Refresh(true);
}

InputAction& InputSystem::AddAction(const std::string& name, InputAction::Type type,
                                    const std::vector<std::string>& bindings) {
    // For a name that exists the type argument is ignored, and the bindings are added to those the
    // action already has.
    InputAction* action = FindAction(name);
    if (!action) {
        // Each action has its own allocation, so references handed out earlier stay valid when the
        // vector grows.
        _actions.push_back(std::make_unique<InputAction>(*this, name, type));
        action = _actions.back().get();
    }
    for (const std::string& b : bindings)
        action->AddBinding(b);
    return *action;
}

InputAction* InputSystem::FindAction(const std::string& name) {
    for (const auto& action : _actions)
        if (action->name() == name) return action.get();
    return nullptr;
}

Vector2 InputSystem::PadDelta(const std::string& name) const {
    auto it = _padDeltas.find(name);
    return it == _padDeltas.end() ? Vector2::zero() : it->second;
}

void InputSystem::AddPadDelta(const std::string& name, Vector2 delta) {
    // Deltas for one name add up within a frame: (3, 0) and then (2, 1) read as (5, 1).
    _padDeltas[name] += delta;
}

void InputSystem::RegisterPad(TouchPad* pad) {
    for (const Handle<TouchPad>& h : _pads)
        if (h.get() == pad) return;
    _pads.push_back(Handle<TouchPad>(pad));
}

void InputSystem::UnregisterPad(TouchPad* pad) {
    // Handles whose pad is already gone are dropped along with the one asked for.
    std::erase_if(_pads, [pad](const Handle<TouchPad>& h) { return !h || h.get() == pad; });
}

// --- injection ---

void InputSystem::Schedule(InputEvent event, int64_t frame) {
    // Frame and timed events share one order counter, which settles their sequence when both are
    // due in the same phase.
    _pending.push_back({std::move(event), frame, 0.0, false, _nextOrder++});
}

void InputSystem::ScheduleAtTime(InputEvent event, double unscaledTime) {
    _pending.push_back({std::move(event), 0, unscaledTime, true, _nextOrder++});
}

void InputSystem::PressPointer(Vector2 p, int64_t frame) {
    Schedule({InputEvent::Kind::PointerDown, 0, "", p, true}, frame);
}
void InputSystem::MovePointer(Vector2 p, int64_t frame) {
    Schedule({InputEvent::Kind::PointerMove, 0, "", p, true}, frame);
}
void InputSystem::ReleasePointer(int64_t frame) {
    // No position is passed, so the button comes up wherever the mouse was last put.
    Schedule({InputEvent::Kind::PointerUp, 0, "", {}, false}, frame);
}
void InputSystem::TouchDown(int id, Vector2 p, int64_t frame) {
    Schedule({InputEvent::Kind::TouchDown, id, "", p, true}, frame);
}
void InputSystem::TouchMove(int id, Vector2 p, int64_t frame) {
    Schedule({InputEvent::Kind::TouchMove, id, "", p, true}, frame);
}
void InputSystem::TouchUp(int id, int64_t frame) {
    Schedule({InputEvent::Kind::TouchUp, id, "", {}, false}, frame);
}
void InputSystem::SetStick(const std::string& path, Vector2 v, int64_t frame) {
    Schedule({InputEvent::Kind::Control, 0, path, v, true}, frame);
}
void InputSystem::InjectPadDelta(const std::string& pad, Vector2 d, int64_t frame) {
    Schedule({InputEvent::Kind::PadDelta, 0, pad, d, true}, frame);
}
void InputSystem::PressAction(const std::string& a, int64_t frame) {
    Schedule({InputEvent::Kind::ActionPress, 0, a, {}, false}, frame);
}
void InputSystem::ReleaseAction(const std::string& a, int64_t frame) {
    Schedule({InputEvent::Kind::ActionRelease, 0, a, {}, false}, frame);
}
void InputSystem::TapAction(const std::string& a, int64_t frame) {
    Schedule({InputEvent::Kind::ActionTap, 0, a, {}, false}, frame);
}

void InputSystem::BeginInputFrame() {
    // Edges and deltas are reset before any event is applied; doing it afterwards would wipe out
    // the presses and moves of this very frame.
    _mouse._leftButton.BeginFrame();
    _mouse._delta = Vector2::zero();
    // Fingers lifted last frame leave the list; the others stand still until moved.
    std::erase_if(_touchscreen._touches, [](const TouchControl& t) { return !t.isInProgress(); });
    for (TouchControl& t : _touchscreen._touches) {
        t._press.BeginFrame();
        t._delta = Vector2::zero();
        t._phase = TouchPhase::Stationary;
    }
    for (const auto& action : _actions)
        action->BeginFrame();
    _padDeltas.clear();

    const int64_t frame = _engine.clock().frameCount();
    const double now = _engine.clock().unscaledTime();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : _pending) {
        // The small tolerance absorbs rounding in the summed clock: an event for 1.5 is taken when
        // the clock reads 1.4999999999, not a frame later.
        const bool isDue = p.byTime ? p.time <= now + 1e-9 : (p.frame == kNextFrame || p.frame <= frame);
        (isDue ? due : later).push_back(std::move(p));
    }
    // The queue is replaced before anything is applied, so an event scheduled during Apply waits
    // for the next Input phase.
    _pending = std::move(later);
    // Scheduling order decides, not the due frame: if events for frames 7 and 5 were scheduled in
    // that order and both are applied at frame 8, the one for 7 goes first.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.order < b.order; });
    for (const Pending& p : due) {
        // An event for frame 120 scheduled after that frame's Input phase is still applied, at
        // 121, with this warning. Timed events are exempt, as they rarely fall exactly on a frame.
        if (!p.byTime && p.frame != kNextFrame && p.frame < frame)
            Debug::LogWarning("input: an event for frame " + std::to_string(p.frame) +
                              " was applied late, at frame " + std::to_string(frame));
        Apply(p.event);
    }
}

bool InputSystem::OnScreen(Vector2 p) const {
    // The far edges are excluded: on a screen 1080 wide, x may be 0 but not 1080.
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(Screen::width()) &&
           p.y < static_cast<float>(Screen::height());
}

// A finger cannot leave the glass: moves beyond the edge read at the edge.
static Vector2 ClampToScreen(Vector2 p) {
    // The last whole pixel is the limit, 1079 for a width of 1080, so a clamped point passes
    // OnScreen.
    const float w = static_cast<float>(Screen::width()) - 1.0f;
    const float h = static_cast<float>(Screen::height()) - 1.0f;
    return {std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h)};
}

void InputSystem::MoveMouseTo(Vector2 p) {
    // The delta has to be taken before the position is overwritten. Moves from x 100 to 130 to 120
    // in one frame leave 20, the net distance.
    _mouse._delta += p - _mouse._position;
    _mouse._position = p;
}

TouchControl* InputSystem::FindTouch(int touchId) {
    // A lifted touch stays listed until the next Input phase but is not found here, so its id can
    // be used again at once.
    for (TouchControl& t : _touchscreen._touches)
        if (t._touchId == touchId && t.isInProgress()) return &t;
    return nullptr;
}

void InputSystem::SetActionInjection(const std::string& name, float value) {
    InputAction* action = FindAction(name);
    if (!action) {
        Debug::LogWarning("input: no action named \"" + name + "\"");
        return;
    }
    // The injected value stays on the action until another injection replaces it, which is how a
    // press lasts until its release event.
    action->_injected = value;
    action->Refresh(true);
}

void InputSystem::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::PointerDown:
            // A press off the screen is dropped whole and leaves the mouse where it was, whereas
            // moves and releases are clamped to the edge.
            if (!OnScreen(e.value)) {
                Debug::LogWarning("input: pointer press at " + Describe(e.value) +
                                  " is outside the screen, ignored");
                return;
            }
            MoveMouseTo(e.value);
            _mouse._placed = true;
            _mouse._leftButton.Press();
            return;
        case Kind::PointerMove:
            MoveMouseTo(ClampToScreen(e.value));
            _mouse._placed = true;
            return;
        case Kind::PointerUp:
            if (e.hasPosition) MoveMouseTo(ClampToScreen(e.value));
            _mouse._leftButton.Release();
            return;
        case Kind::TouchDown: {
            if (!OnScreen(e.value)) {
                Debug::LogWarning("input: touch " + std::to_string(e.id) + " at " + Describe(e.value) +
                                  " is outside the screen, ignored");
                return;
            }
            if (FindTouch(e.id)) {
                Debug::LogWarning("input: touch " + std::to_string(e.id) + " is already down");
                return;
            }
            // A finger that lifted and lands again in one frame starts a new touch.
            std::erase_if(_touchscreen._touches, [&](const TouchControl& t) { return t._touchId == e.id; });
            TouchControl t;
            t._touchId = e.id;
            // Moves change only _position, so _startPosition keeps the landing point for the life
            // of the touch.
            t._position = t._startPosition = e.value;
            t._phase = TouchPhase::Began;
            t._press.Press();
            _touchscreen._touches.push_back(t);
            return;
        }
        case Kind::TouchMove: {
            TouchControl* t = FindTouch(e.id);
            if (!t) {
                Debug::LogWarning("input: touch " + std::to_string(e.id) + " moved but is not down");
                return;
            }
            const Vector2 p = ClampToScreen(e.value);
            t->_delta += p - t->_position;
            t->_position = p;
            // Began outlasts a move in the same frame, so code that looks for new touches does not
            // miss one that landed and moved at once; the move still counts in the delta.
            if (t->_phase != TouchPhase::Began) t->_phase = TouchPhase::Moved;
            return;
        }
        case Kind::TouchUp: {
            TouchControl* t = FindTouch(e.id);
            if (!t) {
                Debug::LogWarning("input: touch " + std::to_string(e.id) + " lifted but is not down");
                return;
            }
            // The ended touch stays in the list for the rest of the frame so the lift can be seen.
            // One that lands and lifts in the same frame shows Ended, not Began.
            t->_phase = TouchPhase::Ended;
            t->_press.Release();
            return;
        }
        case Kind::Control:
            WriteControl(e.name, e.value);
            return;
        case Kind::PadDelta: {
            // A finger on a switched-off pad moves nothing.
            bool known = false;
            bool live = false;
            for (const Handle<TouchPad>& h : _pads)
                if (TouchPad* pad = h.get(); pad && pad->padName == e.name) {
                    known = true;
                    live = live || pad->isActiveAndEnabled();
                }
            // A name no registered pad carries is still recorded and can be read through PadDelta.
            // When several pads share the name, one active pad is enough.
            if (!known || live) AddPadDelta(e.name, e.value);
            return;
        }
        case Kind::ActionPress:
            SetActionInjection(e.name, 1.0f);
            return;
        case Kind::ActionRelease:
            SetActionInjection(e.name, 0.0f);
            return;
        case Kind::ActionTap:
            // Two refreshes in a row take the action up to 1 and back to 0 within one Input phase,
            // so the tap leaves nothing held.
            SetActionInjection(e.name, 1.0f);
            SetActionInjection(e.name, 0.0f);
            return;
    }
}

}  // namespace engine
