#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/ScriptableObject.h"

template <class T>
class BaseEventListener;

// An event channel: a data asset of one value type that objects which never meet raise and listen to.
// Listeners are called in the order they registered. A raise walks a snapshot of the list, so a
// listener that enables or disables others (or itself) mid-raise is safe: ones added meanwhile wait for
// the next raise, ones removed before their turn are skipped. The list lives only for the run.
template <class T>
class BaseEvent : public engine::ScriptableObject {
public:
    void Register(BaseEventListener<T>* listener) {
        if (!listener || Contains(listener)) return;
        _listeners.emplace_back(listener);
    }
    void Unregister(BaseEventListener<T>* listener) {
        std::erase_if(_listeners, [listener](const auto& l) { return l.get() == listener || !l; });
    }
    void RaiseEvent(const T& value) {
        const std::vector<engine::Handle<BaseEventListener<T>>> snapshot = _listeners;
        for (const auto& listener : snapshot) {
            BaseEventListener<T>* target = listener.get();
            if (target && Contains(target)) target->OnEventRaised(value);
        }
    }

    int listenerCount() const { return static_cast<int>(_listeners.size()); }

private:
    bool Contains(const BaseEventListener<T>* listener) const {
        for (const auto& l : _listeners)
            if (l.get() == listener) return true;
        return false;
    }

    std::vector<engine::Handle<BaseEventListener<T>>> _listeners;
};
