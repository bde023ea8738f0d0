#pragma once

#include <functional>
#include <type_traits>

#include "engine/async/ListenerList.h"

namespace engine {

// A typed code-side event. A listener is a target's method, or a callback under an explicit token (for
// owners that are not engine objects); that pair, or the token, is its identity and a duplicate is
// refused. Dispatch calls listeners synchronously in order of addition over a snapshot: listeners added
// during a dispatch are not called in it, ones removed before their turn are skipped. A listener whose
// target engine object was destroyed is dropped, never called. An exception leaving a listener ends the
// dispatch and propagates.
//   Relay<int> onMoneyChange;
//   onMoneyChange.AddListener(this, &MoneyCounter::OnMoneyChange);
//   onMoneyChange.Dispatch(120);
template <class... Args>
class Relay {
public:
    using Callback = std::function<void(Args...)>;

    template <class T, class C>
    bool AddListener(T* target, void (C::*method)(Args...)) {
        return Add(target, method, false);
    }
    bool AddListener(const void* token, Callback callback) {
        return AddToken(token, std::move(callback), false);
    }
    // Removed right before its first call.
    template <class T, class C>
    bool AddOnce(T* target, void (C::*method)(Args...)) {
        return Add(target, method, true);
    }
    bool AddOnce(const void* token, Callback callback) { return AddToken(token, std::move(callback), true); }
    // A callback owned by an engine object: the owner is its identity (as a token is), and the listener
    // is dropped once the owner is destroyed, so a callback that captured it never runs on a dead one.
    bool AddListener(const Object* owner, Callback callback) { return AddOwned(owner, std::move(callback), false); }
    bool AddOnce(const Object* owner, Callback callback) { return AddOwned(owner, std::move(callback), true); }

    // Absent listeners are a no-op.
    template <class T, class C>
    void RemoveListener(T* target, void (C::*method)(Args...)) {
        _listeners.Remove(detail::ListenerIdentity::Of(target, method), true);
    }
    void RemoveListener(const void* token) {
        _listeners.Remove(detail::ListenerIdentity::Token(token), true);
    }
    void RemoveListener(const Object* owner) { _listeners.Remove(OwnerIdentity(owner), true); }
    void RemoveAll() { _listeners.Clear(); }

    template <class T, class C>
    bool HasListener(T* target, void (C::*method)(Args...)) const {
        return _listeners.Contains(detail::ListenerIdentity::Of(target, method));
    }
    bool HasListener(const void* token) const {
        return _listeners.Contains(detail::ListenerIdentity::Token(token));
    }
    bool HasListener(const Object* owner) const { return _listeners.Contains(OwnerIdentity(owner)); }
    int listenerCount() const { return _listeners.count(); }

    void Dispatch(Args... args) { _listeners.Dispatch(args...); }

private:
    template <class T, class C>
    bool Add(T* target, void (C::*method)(Args...), bool once) {
        if (!target || !method) return false;
        const detail::ListenerIdentity id = detail::ListenerIdentity::Of(target, method);
        if (_listeners.Contains(id)) return false;
        _listeners.Add(id, List::Watch(target), std::is_base_of_v<Object, T>, List::Bind(target, method),
                       once);
        return true;
    }
    bool AddToken(const void* token, Callback callback, bool once) {
        if (!token || !callback) return false;
        const detail::ListenerIdentity id = detail::ListenerIdentity::Token(token);
        if (_listeners.Contains(id)) return false;
        _listeners.Add(id, {}, false, std::move(callback), once);
        return true;
    }

    bool AddOwned(const Object* owner, Callback callback, bool once) {
        if (!owner || !callback) return false;
        const detail::ListenerIdentity id = OwnerIdentity(owner);
        if (_listeners.Contains(id)) return false;
        _listeners.Add(id, Handle<Object>(const_cast<Object*>(owner)), true, std::move(callback), once);
        return true;
    }
    // The owner's most-derived address, so any base pointer to it names the same listener.
    static detail::ListenerIdentity OwnerIdentity(const Object* owner) {
        return detail::ListenerIdentity::Token(owner ? dynamic_cast<const void*>(owner) : nullptr);
    }

    using List = detail::ListenerList<Args...>;
    List _listeners;
};

}  // namespace engine
