/*
 * Builds scene-graph nodes, spreads the active flag down the tree, and searches or messages
 * components along it. Each object owns its components in one list, its transform included, and
 * the hierarchy itself is held by the transforms, so the walks go through them. Every change of
 * flag or component list is noted in StructureChanges, while the engine is told of activations and
 * new components just for objects it has registered.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/StructureChanges.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string name) {
    _name = std::move(name);
    // The transform goes in by hand, not through AttachComponent, so it is the first component and
    // its back pointer must be set here. _transform is a plain alias of the pointer that the list
    // owns.
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    Engine& engine = Engine::Current();
    return engine.Adopt(std::make_unique<GameObject>(std::move(name)), engine.scenes().activeScene().id);
}

int GameObject::sceneId() const {
    return _sceneId;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Taken before the refresh overwrites it, so that the engine can compare the old state with
    // the new one.
    const bool was = _activeInHierarchy;
    _activeSelf = active;
    StructureChanges::Note();
    RefreshActiveInHierarchy();
    if (_registered) Engine::Current().OnActiveChanged(this, was);
}

void GameObject::RefreshActiveInHierarchy() {
    // Each object reads its parent's cached flag, so a parent must be refreshed before its
    // children. A template comes out inactive whatever its own flag says, and that makes its whole
    // subtree inactive too.
    const Transform* parent = _transform->parent();
    const bool parentActive = parent ? parent->gameObject()->_activeInHierarchy : true;
    _activeInHierarchy = _activeSelf && parentActive && !_isTemplate;
    for (Transform* child : _transform->_children)
        child->gameObject()->RefreshActiveInHierarchy();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    StructureChanges::Note();
    if (_registered) Engine::Current().RegisterComponent(raw);
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it == _components.end()) return;
    // Erasing destroys the component, so the caller's pointer dangles from here on.
    _components.erase(it);
    StructureChanges::Note();
}

namespace {
void Send(const GameObject& object, const std::string& method, const MethodArg& argument) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    const auto& components = object.components();
    // The |= below does not short-circuit, so every component gets the call even after one has
    // handled it.
    bool handled = false;
    // Components may be added or removed by the calls themselves.
    for (size_t i = 0; i < components.size(); ++i)
        handled |= registry.Invoke(*components[i], method, argument);
    if (!handled)
        Debug::LogWarning("SendMessage " + method + " has no receiver on \"" + object.name() + "\"");
}
}  // namespace

void GameObject::SendMessage(const std::string& method) const {
    Send(*this, method, MethodArg{});
}

void GameObject::SendMessage(const std::string& method, const std::string& argument) const {
    Send(*this, method, MethodArg{argument});
}

Component* GameObject::FindInParent(const std::function<bool(const Component&)>& match,
                                    bool includeInactive) const {
    for (const Transform* t = _transform; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // Skips the object but keeps climbing: with an inactive child under an active parent, the
        // parent is still searched.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (const auto& c : go->_components)
            if (match(*c)) return c.get();
    }
    return nullptr;
}

Component* GameObject::FindInChildren(const std::function<bool(const Component&)>& match,
                                      bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, since nothing below it can be
    // active in the hierarchy.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    for (const auto& c : _components)
        if (match(*c)) return c.get();
    for (const Transform* child : _transform->_children)
        if (Component* found = child->gameObject()->FindInChildren(match, includeInactive)) return found;
    return nullptr;
}

void GameObject::VisitInChildren(const std::function<void(Component&)>& visit, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    // Both loops index and read the size again on each pass, so a visitor may append components or
    // children, and those are visited as well.
    for (size_t i = 0; i < _components.size(); ++i)
        visit(*_components[i]);
    for (size_t i = 0; i < _transform->_children.size(); ++i)
        _transform->_children[i]->gameObject()->VisitInChildren(visit, includeInactive);
}

GameObject* GameObject::Find(const std::string& name) {
    // A linear scan in the engine's list order: the first active match wins, and inactive objects
    // are not found.
    for (GameObject* go : Engine::Current().allObjects())
        if (go->activeInHierarchy() && go->name() == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : Engine::Current().allObjects())
        if (go->activeInHierarchy() && go->tag() == tag) return go;
    return nullptr;
}

}  // namespace engine
