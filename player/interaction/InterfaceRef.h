#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A reference to a capability of a scene component. Reads none once the component is destroyed, so
// the shared state never hands out an item that left the scene.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(I* target) : _target(target), _owner(dynamic_cast<engine::Object*>(target)) {}

    I* get() const { return _target && (!_owner.isEngineObject || _owner.handle) ? _target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const { return get(); }

private:
    struct Owner {
        explicit Owner(engine::Object* o = nullptr) : handle(o), isEngineObject(o != nullptr) {}
        engine::Handle<engine::Object> handle;
        bool isEngineObject;
    };
    I* _target = nullptr;
    Owner _owner;
};
