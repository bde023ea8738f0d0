#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/core/MethodArg.h"

namespace engine {

// One call wired in scene data: a method by name on a target object or component.
struct PersistentCall {
    Handle<Object> target;  // a component, or an object (then `component` or the first one with the method)
    std::string component;  // registered type name on a target object; may be empty
    std::string method;
    MethodArg argument;    // the constant argument
    bool dynamic = false;  // pass the event's own argument instead of the constant one
};

// The part of a scene event that does not depend on its argument types: the wired calls.
class SceneEventBase {
public:
    using ListenerId = int;

    const std::vector<PersistentCall>& persistentCalls() const { return _calls; }
    void AddPersistentCall(PersistentCall call) { _calls.push_back(std::move(call)); }
    void ClearPersistentCalls() { _calls.clear(); }

protected:
    // Wired calls in order; a call whose target is gone is skipped.
    void InvokePersistent(const MethodArg& dynamicArgument) const;

private:
    std::vector<PersistentCall> _calls;
};

// A data-bound event: the calls wired in scene data run first, in wired order, then the listeners
// added in code, in order of addition. Listeners added while it runs wait for the next run; listeners
// removed before their turn are skipped; a listener whose owner was destroyed is dropped.
template <class... Args>
class SceneEvent : public SceneEventBase {
public:
    ListenerId AddListener(std::function<void(Args...)> listener, Object* owner = nullptr) {
        const ListenerId id = _nextId++;
        _listeners.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(listener)),
                              Handle<Object>(owner), owner != nullptr});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) {
        InvokePersistent(ToArgument(args...));
        const std::vector<Listener> snapshot = _listeners;
        for (const Listener& l : snapshot) {
            if (!Contains(l.id)) continue;
            if (l.owned && !l.owner) {
                RemoveListener(l.id);
                continue;
            }
            (*l.call)(args...);
        }
    }

private:
    struct Listener {
        ListenerId id;
        std::shared_ptr<std::function<void(Args...)>> call;
        Handle<Object> owner;
        bool owned;
    };

    bool Contains(ListenerId id) const {
        for (const Listener& l : _listeners)
            if (l.id == id) return true;
        return false;
    }

    // The event's own argument as a wired call can take it; kinds a call cannot carry pass nothing.
    static MethodArg ToArgument(const Args&... args) {
        if constexpr (sizeof...(Args) == 1) {
            return ToArgumentOne(args...);
        } else {
            return {};
        }
    }
    template <class A>
    static MethodArg ToArgumentOne(const A& a) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                      std::is_same_v<D, std::string>) {
            return a;
        } else if constexpr (std::is_enum_v<D>) {
            return static_cast<int>(a);
        } else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_pointer_t<D>>) {
            return Handle<Object>(const_cast<Object*>(static_cast<const Object*>(a)));
        } else {
            return {};
        }
    }

    std::vector<Listener> _listeners;
    ListenerId _nextId = 1;
};

namespace codec {
void ReadPersistentCalls(const nlohmann::json& j, SceneEventBase& event, ReadContext& c);
nlohmann::json WritePersistentCalls(const SceneEventBase& event, WriteContext& c);
}  // namespace codec

// {"calls": [{"target": {"ref": 3}, "component": "Door", "method": "Open", "argument": 90}]}, or the list
// alone. "argument" is true/false, a number, a text, a reference or null; "dynamic": true passes the
// event's own argument.
template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
    static void Read(const nlohmann::json& j, SceneEvent<Args...>& v, ReadContext& c) {
        codec::ReadPersistentCalls(j, v, c);
    }
    static nlohmann::json Write(const SceneEvent<Args...>& v, WriteContext& c) {
        return codec::WritePersistentCalls(v, c);
    }
};

}  // namespace engine
