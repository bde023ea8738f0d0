#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// A list of conditions that independent components add to: the owner asks whether all agree or
// whether any says yes. A condition is known by its target and method, so adding the same bound method
// twice keeps one entry. Checks run over a snapshot, so conditions may change while one runs.
template <class... Args>
class CheckSource {
public:
    using Condition = std::function<bool(Args...)>;

    template <class Target>
    void Add(Target* target, bool (Target::*method)(Args...)) {
        AddEntry(Identity(target, method),
                 [target, method](Args... args) { return (target->*method)(args...); });
    }
    template <class Target>
    void Add(const Target* target, bool (Target::*method)(Args...) const) {
        AddEntry(Identity(target, method),
                 [target, method](Args... args) { return (target->*method)(args...); });
    }
    // A free-standing condition, known by the token its owner chooses.
    void Add(const void* token, Condition condition) { AddEntry(Key{token, {}}, std::move(condition)); }

    template <class Target>
    void Remove(Target* target, bool (Target::*method)(Args...)) {
        RemoveEntry(Identity(target, method));
    }
    template <class Target>
    void Remove(const Target* target, bool (Target::*method)(Args...) const) {
        RemoveEntry(Identity(target, method));
    }
    void Remove(const void* token) { RemoveEntry(Key{token, {}}); }
    void Clear() { _checks.clear(); }

    int SourceAmount() const { return static_cast<int>(_checks.size()); }

    // True when every condition holds (and for none); stops at the first false.
    bool Check(Args... args) const {
        const auto snapshot = _checks;
        for (const Entry& e : snapshot)
            if (!e.condition(args...)) return false;
        return true;
    }
    // True when some condition holds (false for none); stops at the first true.
    bool CheckAnyTrue(Args... args) const {
        const auto snapshot = _checks;
        for (const Entry& e : snapshot)
            if (e.condition(args...)) return true;
        return false;
    }

private:
    struct Key {
        const void* target;
        std::string method;  // bytes of the member pointer; empty for a token
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Condition condition;
    };

    template <class Target, class Method>
    static Key Identity(const Target* target, Method method) {
        std::string bytes(sizeof(Method), '\0');
        std::memcpy(bytes.data(), &method, sizeof(Method));
        return Key{static_cast<const void*>(target), bytes};
    }
    void AddEntry(Key key, Condition condition) {
        for (const Entry& e : _checks)
            if (e.key == key) return;
        _checks.push_back({std::move(key), std::move(condition)});
    }
    void RemoveEntry(const Key& key) {
        for (auto it = _checks.begin(); it != _checks.end(); ++it)
            if (it->key == key) {
                _checks.erase(it);
                return;
            }
    }

    std::vector<Entry> _checks;
};
