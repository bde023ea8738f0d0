/*
 * Runs once per Input phase: it brings canvases and layouts up to date, then feeds the mouse and
 * each touch through ProcessPointer. That raycasts at the pointer's position and passes the
 * topmost hit to Hover, Press, Drag and Release, which send the handler calls. What has to last
 * between frames, such as the pressed, dragged and hovered objects, lives in one PointerState per
 * pointer id. Press sets the targets that Drag and Release later use, so those two depend on an
 * earlier Press.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

namespace {

// The mouse's key in _pointers. Fingers are keyed by their touch id in the same map, so no touch
// may use this value.
constexpr int kMousePointer = -1;

struct Hit {
    Graphic* graphic;
    int sortingOrder;
    int64_t canvasId;
    std::vector<int> path;  // sibling indices from the sorting canvas down
};

// Lists sibling indices from just below root down to from. For the third child of root's first
// child the result is {0, 2}. A null root makes the walk run to the top of the hierarchy.
std::vector<int> SiblingPath(const Transform* from, const Transform* root) {
    std::vector<int> path;
    for (const Transform* t = from; t && t != root; t = t->parent())
        path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : _engine(engine) {
    // The devices are read first in the Input phase, so their hook goes in before ours.
    engine.Service<InputSystem>();
    engine.AddPhaseHook(FramePhase::Input, [this] { Process(); });
}

EventSystem& EventSystem::Current() {
    return Engine::Current().Service<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint, bool skipIgnoreRaycastLayer) const {
    const int ignoreLayer = LayerMask::NameToLayer("Ignore Raycast");
    std::vector<Hit> hits;
    for (Graphic* g : _engine.Service<UIRegistry>().graphics()) {
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        GameObject* go = g->gameObject();
        if (skipIgnoreRaycastLayer && go->layer() == ignoreLayer) continue;
        const Canvas* canvas = g->canvas();
        // The root's mode decides, whatever mode a nested canvas has set on itself.
        if (!canvas || !canvas->isDrawn() ||
            canvas->rootCanvas()->renderMode == Canvas::RenderMode::WorldSpace)
            continue;
        if (!CanvasGroup::AllowsRaycasts(*go)) continue;
        if (!g->Raycast(screenPoint)) continue;
        const Canvas* sorting = canvas->sortingCanvas();
        // The sorting canvas's parent is the end point, so the path begins with the canvas's own
        // sibling index.
        hits.push_back({g, sorting->sortingOrder, sorting->GetInstanceID(),
                        SiblingPath(g->transform(), sorting->transform()->parent())});
    }
    // The arguments of the path comparison are swapped so that the greater path comes first: {0,
    // 1, 2} precedes its parent {0, 1}, and {0, 2} precedes both. Paths are compared only within
    // one sorting canvas; canvases with equal order are separated by instance id, which keeps
    // their elements from interleaving.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.canvasId != b.canvasId) return a.canvasId > b.canvasId;
        return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) {
        RaycastResult r;
        r.gameObject = h.graphic->gameObject();
        r.graphic = h.graphic;
        r.screenPosition = screenPoint;
        r.sortingOrder = h.sortingOrder;
        r.index = static_cast<int>(out.size());
        out.push_back(r);
    }
    return out;
}

// Answers from the raycast stored by the last Process, without casting again. A pointer that has
// no state counts as not over anything.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.data.pointerCurrentRaycast.isValid();
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, s] : _pointers)
        if (s.data.pointerCurrentRaycast.isValid()) return true;
    return false;
}

// The result points into _pointers, so it holds only until that pointer's entry is erased; do not
// keep it across frames.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::Process() {
    // Pointers meet the layout as the last frame left it.
    for (Canvas* canvas : _engine.Service<UIRegistry>().canvases()) {
        // Synced before the rebuild so that layouts are computed with the current screen size.
        canvas->Sync();
        if (!canvas->isRootCanvas() || !canvas->gameObject()->activeInHierarchy()) continue;
        RectTransform* rt = canvas->rectTransform();
        if (!rt) continue;
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
        // Transforms read directly (world positions of markers, knobs) follow the layout too.
        for (const RectTransform* r : canvas->GetComponentsInChildren<RectTransform>())
            r->Reconcile();
    }
    InputSystem& input = _engine.Service<InputSystem>();
    if (const Mouse* mouse = input.mouse(); mouse && mouse->placed()) {
        const ButtonControl& b = mouse->leftButton();
        ProcessPointer(kMousePointer, mouse->position(), b.wasPressedThisFrame(), b.wasReleasedThisFrame(),
                       b.isPressed(), false);
    } else {
        // Dropping the state makes the mouse start fresh when it returns, with a zero delta
        // instead of a jump from its old position.
        _pointers.erase(kMousePointer);
    }
    std::vector<int> live;
    if (const Touchscreen* screen = input.touchscreen()) {
        for (const TouchControl& t : screen->touches()) {
            live.push_back(t.touchId());
            ProcessPointer(t.touchId(), t.position(), t.press().wasPressedThisFrame(),
                           t.press().wasReleasedThisFrame(), t.press().isPressed(), true);
        }
    }
    // Forgets fingers that the touchscreen no longer lists, so a touch id that is used again
    // begins with a new state.
    std::erase_if(_pointers, [&](const auto& entry) {
        return entry.first != kMousePointer && std::find(live.begin(), live.end(), entry.first) == live.end();
    });
}

void EventSystem::ProcessPointer(int id, Vector2 position, bool pressedNow, bool releasedNow, bool held,
                                 bool isTouch) {
    PointerState& s = _pointers[id];
    PointerEventData& d = s.data;
    d.pointerId = id;
    // A new pointer has no earlier position to measure from. Otherwise, going from (100, 50) to
    // (104, 50) gives (4, 0); this must be read before d.position is overwritten.
    d.delta = s.fresh ? Vector2::zero() : position - d.position;
    d.position = position;
    s.fresh = false;
    const std::vector<RaycastResult> results = RaycastAll(position);
    d.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
    GameObject* hit = d.pointerCurrentRaycast.gameObject.get();

    if (pressedNow) {
        // Hovering first means a finger that has just landed sends enter before down.
        Hover(s, hit);
        Press(s, hit);
    }
    if (releasedNow) {
        Drag(s);  // the last move before the lift still drags
        Release(s, hit);
        // A lifted finger hovers over nothing, so its target gets an exit; the mouse goes on
        // hovering over what lies under it.
        Hover(s, isTouch ? nullptr : hit);
        return;
    }
    if (!isTouch || held) Hover(s, hit);
    if (held) Drag(s);
}

// Enter and exit handlers are looked up separately, since the nearest ancestor handling one need
// not handle the other. Moving between children of the same handler changes neither and sends
// nothing. The old object's exit goes out before the new one's enter.
void EventSystem::Hover(PointerState& s, GameObject* hit) {
    PointerEventData& d = s.data;
    GameObject* enter = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(hit);
    GameObject* exit = ExecuteEvents::GetEventHandler<IPointerExitHandler>(hit);
    if (s.hoverExit.get() != exit) {
        if (GameObject* old = s.hoverExit.get())
            ExecuteEvents::Execute<IPointerExitHandler>(old,
                                                        [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        s.hoverExit = exit;
    }
    if (s.hoverEnter.get() != enter) {
        s.hoverEnter = enter;
        d.pointerEnter = enter;
        if (enter)
            ExecuteEvents::Execute<IPointerEnterHandler>(
                enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
    if (!enter) d.pointerEnter = nullptr;
}

void EventSystem::Press(PointerState& s, GameObject* hit) {
    PointerEventData& d = s.data;
    // The press state is reset before the down handler runs, so the handler reads this press and
    // not the previous one.
    d.eligibleForClick = true;
    d.delta = Vector2::zero();
    d.dragging = false;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.pressEventCamera = nullptr;
    if (const Graphic* g = d.pointerCurrentRaycast.graphic.get())
        if (const Canvas* c = g->canvas();
            c && c->rootCanvas()->renderMode == Canvas::RenderMode::ScreenSpaceCamera)
            d.pressEventCamera = c->rootCanvas()->worldCamera;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Nothing took the down, so the click handler counts as pressed and can still receive up and
    // click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    const float now = static_cast<float>(_engine.clock().unscaledTime());
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < multiClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    // Chosen once at the press: the drag stays with this object even when the pointer moves off
    // it.
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Release(PointerState& s, GameObject* hit) {
    PointerEventData& d = s.data;
    GameObject* pressed = d.pointerPress.get();
    // The up goes to the pressed object wherever the pointer is now.
    if (pressed)
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // Pressing a button's label and releasing over its icon still clicks, as both resolve to the
    // same handler. If a child took the down but its parent handles the click, the two differ and
    // no click is sent.
    if (pressed && pressed == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // Sent only when the drag really began, and after up and click.
    if (GameObject* dragged = d.pointerDrag.get(); dragged && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(dragged, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
}

void EventSystem::Drag(PointerState& s) {
    PointerEventData& d = s.data;
    GameObject* dragged = d.pointerDrag.get();
    if (!dragged) return;
    if (!d.dragging) {
        const float threshold = pixelDragThreshold;
        // Compares squares to avoid a root. With the default threshold of 10, a move of (6, 7)
        // gives 85 and waits, while (6, 8) gives 100 and starts the drag.
        if ((d.position - d.pressPosition).sqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // The drag belongs to another object, such as a list around a pressed button. The button
        // gets its up now, and clearing pointerPress keeps Release from sending a second up or a
        // click. When both are the same object, the click stays possible.
        if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != dragged) {
            ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
    }
    if (d.IsPointerMoving())
        ExecuteEvents::Execute<IDragHandler>(dragged, [&](IDragHandler& h) { h.OnDrag(d); });
}

}  // namespace engine
