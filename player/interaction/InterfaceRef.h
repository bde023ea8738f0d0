#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

// A reference to a capability of a scene component. Reads none once the component is destroyed, so
// the shared state never hands out an item that left the scene.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(I* target) : _target(target), _owner(dynamic_cast<engine::Object*>(target)) {
        _watched = _owner.get() != nullptr;
    }

    I* get() const { return _target && (!_watched || _owner) ? _target : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    I* operator->() const { return get(); }

private:
    I* _target = nullptr;
    engine::Handle<engine::Object> _owner;
    // Capabilities of plain objects (not engine objects) have nothing to watch.
    bool _watched = false;
};
