#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Copies an object tree (a template or a live object) with its serialized field values; references
// inside the tree lead to the copy. The copy is named "<name>(Clone)" and, when active, is awoken
// object by object, parent first, before the call returns.
GameObject* Instantiate(const GameObject* original);
// Under `parent`; the copy keeps the original's local pose unless `worldPositionStays`.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The copy's counterpart of a component: copies its whole object.
template <class T, class = std::enable_if_t<!std::is_same_v<T, GameObject>>>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);
template <class T, class = std::enable_if_t<!std::is_same_v<T, GameObject>>>
T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
Component* CounterpartIn(const GameObject& original, const GameObject& copy, const Component& component);
}

template <class T, class>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return copy ? dynamic_cast<T*>(detail::CounterpartIn(*original->gameObject(), *copy, *original))
                : nullptr;
}

template <class T, class>
T* Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent, worldPositionStays);
    return copy ? dynamic_cast<T*>(detail::CounterpartIn(*original->gameObject(), *copy, *original))
                : nullptr;
}

}  // namespace engine
