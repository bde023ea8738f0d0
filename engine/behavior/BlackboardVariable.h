#pragma once

#include <string>

#include "engine/behavior/Blackboard.h"

namespace engine {

// A node's input: a named variable of its agent's blackboard, bound when the graph is built.
// Unbound or unset, it reads T's default.
template <class T>
class BlackboardVariable {
public:
    T Value() const { return _blackboard ? _blackboard->Get<T>(_name) : T{}; }
    bool SetValue(T value) { return _blackboard && _blackboard->Set<T>(_name, std::move(value)); }
    bool isBound() const { return _blackboard != nullptr; }
    bool hasValue() const { return _blackboard && _blackboard->Find<T>(_name) != nullptr; }
    const std::string& name() const { return _name; }

    void Bind(Blackboard& blackboard, const std::string& name) {
        _blackboard = &blackboard;
        _name = name;
    }

private:
    Blackboard* _blackboard = nullptr;
    std::string _name;
};

}  // namespace engine
