#pragma once

#include "engine/core/GameObject.h"

class ComponentExtensions {
public:
    // The object's T, added when it has none.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }
};
