#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <list>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Handle.h"

// A key-to-value table that configuration assets, scene components and the save can hold.
// Entries enumerate in the order they were first added (a later assignment to a key keeps its place),
// so a table written out and read back comes out in the same order. References to values stay valid
// until that entry is removed.
// Keys with a std::hash are looked up through a hash index; other keys (object handles, whose hash
// would change when the object goes away) are found by a linear search, which is fine for the
// hand-filled tables they appear in.
template <class K, class V>
class SerializedDictionary {
public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    SerializedDictionary() = default;
    SerializedDictionary(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& [key, value] : entries)
            Set(key, value);
    }
    SerializedDictionary(const SerializedDictionary& other) { CopyFrom(other); }
    SerializedDictionary& operator=(const SerializedDictionary& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    // std::list keeps its nodes on a move, so the index's iterators stay valid.
    SerializedDictionary(SerializedDictionary&&) noexcept = default;
    SerializedDictionary& operator=(SerializedDictionary&&) noexcept = default;

    int Count() const { return static_cast<int>(_entries.size()); }
    bool Empty() const { return _entries.empty(); }

    bool ContainsKey(const K& key) const { return FindEntry(key) != _entries.end(); }

    V* Find(const K& key) {
        auto it = FindEntry(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const {
        auto it = FindEntry(key);
        return it == _entries.end() ? nullptr : &it->second;
    }

    bool TryGetValue(const K& key, V& out) const {
        const V* found = Find(key);
        if (found) out = *found;
        return found != nullptr;
    }

    // Adds the entry unless the key is there; false (and nothing changed) when it is.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    // Assigns the value of a key, adding the entry when it is missing. The last assignment wins.
    V& Set(const K& key, V value) {
        if (V* found = Find(key)) return *found = std::move(value);
        return Append(key, std::move(value));
    }

    // The value of a key, added with a default value when missing.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        return Append(key, V{});
    }

    bool Remove(const K& key) {
        auto it = FindEntry(key);
        if (it == _entries.end()) return false;
        if constexpr (Hashed) _index.erase(key);
        _entries.erase(it);
        return true;
    }

    void Clear() {
        _entries.clear();
        if constexpr (Hashed) _index.clear();
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Same pairs in the same order.
    bool operator==(const SerializedDictionary& other) const { return _entries == other._entries; }

private:
    static constexpr bool Hashed = requires(const K& key) {
        { std::hash<K>{}(key) } -> std::convertible_to<std::size_t>;
    };
    struct NoIndex {};
    using Index = std::conditional_t<Hashed, std::unordered_map<K, iterator>, NoIndex>;

    const_iterator FindEntry(const K& key) const {
        if constexpr (Hashed) {
            auto found = _index.find(key);
            return found == _index.end() ? _entries.end() : const_iterator(found->second);
        } else {
            for (auto it = _entries.begin(); it != _entries.end(); ++it)
                if (it->first == key) return it;
            return _entries.end();
        }
    }
    iterator FindEntry(const K& key) {
        if constexpr (Hashed) {
            auto found = _index.find(key);
            return found == _index.end() ? _entries.end() : found->second;
        } else {
            for (auto it = _entries.begin(); it != _entries.end(); ++it)
                if (it->first == key) return it;
            return _entries.end();
        }
    }

    V& Append(const K& key, V value) {
        _entries.emplace_back(key, std::move(value));
        auto last = std::prev(_entries.end());
        if constexpr (Hashed) _index.emplace(key, last);
        return last->second;
    }

    void CopyFrom(const SerializedDictionary& other) {
        for (const auto& [key, value] : other._entries)
            Append(key, value);
    }

    std::list<value_type> _entries;
    [[no_unique_address]] Index _index;
};

namespace serialized_dictionary {
// A key that names nothing (a reference to an object that no longer exists) cannot go in a table.
template <class K>
bool IsEmptyKey(const K&) {
    return false;
}
template <class T>
bool IsEmptyKey(const engine::Handle<T>& key) {
    return key == nullptr;
}
}  // namespace serialized_dictionary

namespace engine {

// In asset and scene files a table is two parallel lists, {"keys": [...], "values": [...]}, paired by
// position: a key that comes again later replaces the earlier value, a tail without a partner is
// dropped, and keys that name nothing are skipped. A plain object (keys as text) reads as well.
template <class K, class V>
struct FieldCodec<SerializedDictionary<K, V>> {
    static void Read(const nlohmann::json& j, SerializedDictionary<K, V>& v, ReadContext& c) {
        SerializedDictionary<K, V> out;
        const bool read = codec::ReadTable<K, V>(j, c, "table", [&out, &c](K key, V value) {
            if (serialized_dictionary::IsEmptyKey(key)) {
                c.Warn("key names nothing; entry skipped");
                return;
            }
            out.Set(key, std::move(value));
        });
        if (read) v = std::move(out);
    }

    static nlohmann::json Write(const SerializedDictionary<K, V>& v, WriteContext& c) {
        nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
        for (const auto& [key, value] : v) {
            keys.push_back(FieldCodec<K>::Write(key, c));
            values.push_back(FieldCodec<V>::Write(value, c));
        }
        return {{"keys", keys}, {"values", values}};
    }
};

}  // namespace engine
