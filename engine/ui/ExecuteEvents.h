#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Sends pointer events to handler components. Only enabled components of active objects take them.
class ExecuteEvents {
public:
    // Calls `call(handler)` on every enabled component of the object that implements I; true if any did.
    template <class I, class F>
    static bool Execute(GameObject* object, F call) {
        if (!object || !object->activeInHierarchy()) return false;
        // Handlers may add or remove components: collect handles first.
        std::vector<Handle<Component>> targets;
        for (const auto& c : object->components())
            if (c->enabled() && dynamic_cast<I*>(c.get())) targets.push_back(Handle<Component>(c.get()));
        for (const Handle<Component>& h : targets)
            if (Component* c = h.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
        return !targets.empty();
    }

    // The object itself or its nearest ancestor that handles I; null if none does.
    template <class I>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy()) continue;
            for (const auto& c : go->components())
                if (c->enabled() && dynamic_cast<I*>(c.get())) return go;
        }
        return nullptr;
    }

    // Sends the event to the nearest handling object from `object` up; returns the object that took it.
    template <class I, class F>
    static GameObject* ExecuteHierarchy(GameObject* object, F call) {
        GameObject* handler = GetEventHandler<I>(object);
        if (handler) Execute<I>(handler, call);
        return handler;
    }
};

}  // namespace engine
