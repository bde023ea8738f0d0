#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Debug.h"

namespace engine {

// The typed variables of one agent, by name, shared by all of its graph's nodes. A variable keeps the
// type it was first given (declared by the graph or set by code); setting another type is refused.
// A variable declared without a type (one the owner fills in, such as the NPC's controller) takes the
// type of the first value set.
class Blackboard {
public:
    template <class T>
    bool Set(const std::string& name, T value) {
        const std::type_index type(typeid(T));
        auto it = _entries.find(name);
        if (it != _entries.end() && it->second.type != type &&
            it->second.type != std::type_index(typeid(void))) {
            Debug::LogError("blackboard: variable \"" + name + "\" holds another type");
            return false;
        }
        _entries.insert_or_assign(name, Entry{type, std::any(std::move(value)), true});
        return true;
    }

    // The value, or `fallback` when the variable is unset or of another type.
    template <class T>
    T Get(const std::string& name, T fallback = T{}) const {
        const T* found = Find<T>(name);
        return found ? *found : fallback;
    }

    template <class T>
    const T* Find(const std::string& name) const {
        auto it = _entries.find(name);
        if (it == _entries.end() || !it->second.hasValue || it->second.type != std::type_index(typeid(T)))
            return nullptr;
        return std::any_cast<T>(&it->second.value);
    }

    // Names a variable whose value comes later; the type is fixed now, or by the first value (void).
    void Declare(const std::string& name, std::type_index type = std::type_index(typeid(void))) {
        if (_entries.count(name) == 0) _entries.emplace(name, Entry{type, {}, false});
    }

    bool Has(const std::string& name) const {
        auto it = _entries.find(name);
        return it != _entries.end() && it->second.hasValue;
    }
    bool Declared(const std::string& name) const { return _entries.count(name) != 0; }

private:
    struct Entry {
        std::type_index type;
        std::any value;
        bool hasValue;
    };
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace engine
