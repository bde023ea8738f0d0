#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// The first component of type T in all loaded scenes, in registration order; only those on active
// objects and enabled unless `includeInactive`. Templates are never found.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : Engine::Current().allComponents()) {
        if (!c || c->gameObject()->isTemplate()) continue;
        if (!includeInactive && !c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : Engine::Current().allComponents()) {
        if (!c || c->gameObject()->isTemplate()) continue;
        if (!includeInactive && !c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

}  // namespace engine
