#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/async/ListenerList.h"

namespace engine {

// A plain multicast callback: duplicates allowed, dispatched like a Relay (in order, over a snapshot;
// a listener on a destroyed engine object is skipped and dropped). Add a callback and keep its id to
// remove it, or add a target's method and remove by the same pair (the last one added goes).
template <class... Args>
class Action {
public:
    using Callback = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Callback callback) {
        if (!callback) return 0;
        return _listeners.Add(detail::ListenerIdentity::Token(nullptr), {}, false, std::move(callback),
                              false);
    }
    template <class T, class C>
    Id Add(T* target, void (C::*method)(Args...)) {
        if (!target || !method) return 0;
        return _listeners.Add(detail::ListenerIdentity::Of(target, method), List::Watch(target),
                              std::is_base_of_v<Object, T>, List::Bind(target, method), false);
    }
    void Remove(Id id) {
        if (id != 0) _listeners.RemoveSerial(id);
    }
    template <class T, class C>
    void Remove(T* target, void (C::*method)(Args...)) {
        _listeners.Remove(detail::ListenerIdentity::Of(target, method), false);
    }
    void Clear() { _listeners.Clear(); }

    bool empty() const { return _listeners.count() == 0; }
    int count() const { return _listeners.count(); }

    void Invoke(Args... args) { _listeners.Dispatch(args...); }

private:
    using List = detail::ListenerList<Args...>;
    List _listeners;
};

}  // namespace engine
