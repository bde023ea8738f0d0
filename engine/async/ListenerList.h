#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>
#include <typeindex>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine::detail {

// Who a listener is: its target and method, or an explicit token.
struct ListenerIdentity {
    const void* target = nullptr;
    std::type_index methodType = std::type_index(typeid(void));
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    bool operator==(const ListenerIdentity& other) const {
        return target == other.target && methodType == other.methodType && method == other.method;
    }

    template <class T, class M>
    static ListenerIdentity Of(T* target, M method) {
        static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 2 * sizeof(void*)>));
        ListenerIdentity id;
        id.target = MostDerived(target);
        id.methodType = std::type_index(typeid(M));
        std::memcpy(id.method.data(), &method, sizeof(M));
        return id;
    }
    static ListenerIdentity Token(const void* token) {
        ListenerIdentity id;
        id.target = token;
        return id;
    }

    // The same object reached through different bases is one target.
    template <class T>
    static const void* MostDerived(T* target) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(target);
        else
            return target;
    }
};

// The listeners of a relay or multicast callback, and the snapshot dispatch both share: in order of
// addition; listeners added during a dispatch wait for the next; removed ones are skipped at once; a
// listener on a destroyed engine object is dropped, never called.
template <class... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

    template <class T, class C>
    static Callback Bind(T* target, void (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target");
        C* receiver = target;
        return [receiver, method](Args... args) { (receiver->*method)(args...); };
    }
    template <class T>
    static Handle<Object> Watch(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return Handle<Object>(target);
        else
            return Handle<Object>();
    }

    bool Contains(const ListenerIdentity& id) const {
        for (const Entry& e : _entries)
            if (Live(e) && e.id == id) return true;
        return false;
    }

    uint64_t Add(const ListenerIdentity& id, Handle<Object> watched, bool watches, Callback call, bool once) {
        // Listeners of destroyed objects go now rather than pile up on a relay rarely dispatched.
        for (Entry& e : _entries)
            if (!e.removed && e.watches && !e.watched.get()) Drop(e);
        Tidy();
        Entry entry;
        entry.id = id;
        entry.watched = std::move(watched);
        entry.watches = watches;
        entry.call = std::move(call);
        entry.once = once;
        entry.serial = _nextSerial++;
        _entries.push_back(std::move(entry));
        return _entries.back().serial;
    }

    // Removes the last live listener with this identity (or every one); true if any was.
    bool Remove(const ListenerIdentity& id, bool all) {
        bool removed = false;
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (!Live(*it) || !(it->id == id)) continue;
            Drop(*it);
            removed = true;
            if (!all) break;
        }
        Tidy();
        return removed;
    }
    bool RemoveSerial(uint64_t serial) {
        for (Entry& e : _entries) {
            if (e.serial != serial || e.removed) continue;
            Drop(e);
            Tidy();
            return true;
        }
        return false;
    }
    void Clear() {
        for (Entry& e : _entries)
            Drop(e);
        Tidy();
    }

    int count() const {
        int n = 0;
        for (const Entry& e : _entries)
            n += Live(e);
        return n;
    }

    // A listener's exception ends the dispatch and reaches the caller.
    void Dispatch(Args... args) {
        Guard guard(*this);
        // A deque keeps entries in place while listeners add more.
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry& e = _entries[i];
            if (e.removed) continue;
            if (e.watches && !e.watched.get()) {
                Drop(e);
                continue;
            }
            if (e.once) Drop(e);
            e.call(args...);
        }
    }

private:
    struct Entry {
        ListenerIdentity id;
        Handle<Object> watched;
        bool watches = false;
        Callback call;
        bool once = false;
        bool removed = false;
        uint64_t serial = 0;
    };

    struct Guard {
        explicit Guard(ListenerList& list) : list(list) { ++list._dispatching; }
        ~Guard() {
            --list._dispatching;
            list.Tidy();
        }
        ListenerList& list;
    };

    static bool Live(const Entry& e) { return !e.removed && !(e.watches && !e.watched.get()); }
    void Drop(Entry& e) {
        e.removed = true;
        _dirty = true;
    }
    // Entries go for good only outside a dispatch, so indices hold while one runs.
    void Tidy() {
        if (_dispatching > 0 || !_dirty) return;
        _dirty = false;
        std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    }

    std::deque<Entry> _entries;
    uint64_t _nextSerial = 1;
    int _dispatching = 0;
    bool _dirty = false;
};

}  // namespace engine::detail
