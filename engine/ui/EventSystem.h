#pragma once

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// Turns pointers into interface events, in the Input phase after the input devices are updated.
// Each pointer (the mouse, each finger) is raycast against the raycast-target graphics; its events
// go to the topmost element hit, or to the nearest ancestor handling that event:
// - down to the handler of down (else the handler of click, which then counts as pressed);
// - up to the object that took the down; click to it too when the pointer is released over
//   something whose click handler is that same object;
// - enter and exit as the handler under the pointer changes (fingers hover only while touching);
// - begin-drag once the pointer has moved pixelDragThreshold from the press, then drag on every
//   move, end-drag on release; a drag taken by another object than the pressed one cancels the click.
class EventSystem : public EngineService {
public:
    explicit EventSystem(Engine& engine);
    static EventSystem& Current();

    // Every raycast-target graphic under the point, topmost first: higher canvas sort order first, then
    // later in the hierarchy first (a last sibling is drawn over its elder siblings, a child over its
    // parent). Elements under a canvas group that lets raycasts through, in a disabled canvas, or in a
    // world-space canvas (which needs a camera projection) are not hit.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint, bool skipIgnoreRaycastLayer = false) const;

    // True when the pointer (-1 the mouse, else a finger's touch id) is over an interface element.
    bool IsPointerOverGameObject(int pointerId) const;
    // True when any pointer is over an interface element.
    bool IsPointerOverGameObject() const;

    float pixelDragThreshold = 10.0f;
    // Two presses on one object within this many unscaled seconds count as a double click.
    float multiClickTime = 0.3f;

    const PointerEventData* pointer(int pointerId) const;

private:
    struct PointerState {
        PointerEventData data;
        Handle<GameObject> hoverEnter;
        Handle<GameObject> hoverExit;
        bool fresh = true;
    };

    void Process();
    void ProcessPointer(int id, Vector2 position, bool pressedNow, bool releasedNow, bool held, bool isTouch);
    void Press(PointerState& s, GameObject* hit);
    void Release(PointerState& s, GameObject* hit);
    void Hover(PointerState& s, GameObject* hit);
    void Drag(PointerState& s);

    Engine& _engine;
    std::map<int, PointerState> _pointers;
};

}  // namespace engine
