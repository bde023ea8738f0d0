#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

// One interface element under a screen point.
struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0;  // of the canvas it is drawn with
    int index = 0;         // place in the result list, 0 topmost

    bool isValid() const { return gameObject.get() != nullptr; }
};

}  // namespace engine
