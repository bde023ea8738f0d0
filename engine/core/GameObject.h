#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Engine;

// A node of the scene graph: name, tag, layer, active flag, a transform and components.
class GameObject : public Object {
public:
    // Unnamed objects are "New Game Object", as the editor names them.
    explicit GameObject(std::string name = "New Game Object");
    ~GameObject() override;

    // Creates an active root object in the active scene.
    static GameObject* Create(std::string name = "New Game Object");

    Transform* transform() const { return _transform; }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer & 31; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Scene id of the object's root; persistent objects live in the engine's persistent scene.
    int sceneId() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    void SendMessage(const std::string& method) const;
    void SendMessage(const std::string& method, const std::string& argument) const;

    // Templates (prefabs) are never active and never take part in the frame.
    bool isTemplate() const { return _isTemplate; }

    // Hierarchy walks behind the typed lookups: self first, then up to the root or down depth-first.
    Component* FindInParent(const std::function<bool(const Component&)>& match, bool includeInactive) const;
    Component* FindInChildren(const std::function<bool(const Component&)>& match, bool includeInactive) const;
    void VisitInChildren(const std::function<void(Component&)>& visit, bool includeInactive) const;

    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    void RemoveComponent(Component* component);
    // Recomputes active-in-hierarchy below and including this object.
    void RefreshActiveInHierarchy();

    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _isTemplate = false;
    bool _pendingDestroy = false;
    bool _registered = false;  // owned by the engine
    size_t _ownerIndex = 0;
    int _sceneId = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    Component* found = FindInParent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                                    includeInactive);
    return found ? dynamic_cast<T*>(found) : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    Component* found = FindInChildren(
        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, includeInactive);
    return found ? dynamic_cast<T*>(found) : nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitInChildren(
        [&out](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        },
        includeInactive);
    return out;
}

}  // namespace engine
