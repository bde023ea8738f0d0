#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ScriptableObject.h"

class VoidEventListener;

// A channel raised without a value; the same order and snapshot rules as BaseEvent.
class VoidEvent : public engine::ScriptableObject {
public:
    void Register(VoidEventListener* listener);
    void Unregister(VoidEventListener* listener);
    void RaiseEvent();

    int listenerCount() const { return static_cast<int>(_listeners.size()); }

private:
    bool Contains(const VoidEventListener* listener) const;

    std::vector<engine::Handle<VoidEventListener>> _listeners;
};
