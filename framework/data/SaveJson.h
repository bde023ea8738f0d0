#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/SerializationContext.h"
#include "engine/storage/JsonWriter.h"
#include "framework/data/SerializedDictionary.h"

// The value rules of the saved text, shared by every saved record. Each record writes its own members
// in order (WriteJson) and reads them back (ReadJson) through these.
// Reading never throws: a value that does not fit its field is reported with its place in the text and
// leaves the field as it was, so one bad member costs only that member.
class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    // --- writing ---
    static void Write(engine::JsonWriter& w, bool v) { w.Value(v); }
    static void Write(engine::JsonWriter& w, int32_t v) { w.Value(v); }
    static void Write(engine::JsonWriter& w, int64_t v) { w.Value(v); }
    static void Write(engine::JsonWriter& w, float v) { w.Value(v); }
    static void Write(engine::JsonWriter& w, const std::string& v) { w.Value(v); }
    static void Write(engine::JsonWriter& w, const std::optional<std::string>& v) { w.Value(v); }
    static void Write(engine::JsonWriter& w, const engine::DateTime& v) { w.Value(v); }

    template <class E>
    requires std::is_enum_v<E>
    static void Write(engine::JsonWriter& w, E v) { w.Value(static_cast<int32_t>(v)); }

    template <class R>
    requires requires(const R& r, engine::JsonWriter& w) { r.WriteJson(w); }
    static void Write(engine::JsonWriter& w, const R& record) { record.WriteJson(w); }

    template <class T>
    static void Write(engine::JsonWriter& w, const std::vector<T>& list) {
        w.BeginArray();
        for (const T& item : list)
            Write(w, item);
        w.EndArray();
    }

    template <class T, size_t N>
    static void Write(engine::JsonWriter& w, const std::array<T, N>& array) {
        w.BeginArray();
        for (const T& item : array)
            Write(w, item);
        w.EndArray();
    }

    // A table is one object: the keys as text, in the table's order.
    template <class K, class V>
    static void Write(engine::JsonWriter& w, const SerializedDictionary<K, V>& table) {
        w.BeginObject();
        for (const auto& [key, value] : table) {
            w.Key(KeyText(key));
            Write(w, value);
        }
        w.EndObject();
    }

    template <class T>
    static void Member(engine::JsonWriter& w, std::string_view name, const T& value) {
        w.Key(name);
        Write(w, value);
    }

    // --- reading: true when the value was taken ---
    static bool Read(const Json& j, bool& v, engine::ReadContext& c);
    static bool Read(const Json& j, int32_t& v, engine::ReadContext& c);
    static bool Read(const Json& j, int64_t& v, engine::ReadContext& c);
    static bool Read(const Json& j, float& v, engine::ReadContext& c);
    static bool Read(const Json& j, std::string& v, engine::ReadContext& c);
    static bool Read(const Json& j, std::optional<std::string>& v, engine::ReadContext& c);
    // Keeps the kind the text gives: an offset reads as local time, "Z" as universal, none as unspecified.
    static bool Read(const Json& j, engine::DateTime& v, engine::ReadContext& c);

    // Enumerations by number; a number outside the listed members is kept as it is.
    template <class E>
    requires std::is_enum_v<E>
    static bool Read(const Json& j, E& v, engine::ReadContext& c) {
        int32_t number = 0;
        if (!Read(j, number, c)) return false;
        v = static_cast<E>(number);
        return true;
    }

    // Nested records are filled in place: members the text lacks keep their values.
    template <class R>
    requires requires(R& r, const Json& j, engine::ReadContext& c) { r.ReadJson(j, c); }
    static bool Read(const Json& j, R& record, engine::ReadContext& c) {
        if (!j.is_object()) return Reject(c, "expected an object");
        record.ReadJson(j, c);
        return true;
    }

    // The stored elements are added to the list; an element that does not fit is left out.
    template <class T>
    static bool Read(const Json& j, std::vector<T>& list, engine::ReadContext& c) {
        if (!j.is_array()) return Reject(c, "expected a list");
        for (size_t i = 0; i < j.size(); ++i) {
            engine::PathScope scope(c, "[" + std::to_string(i) + "]");
            T item{};
            if (Read(j[i], item, c)) list.push_back(std::move(item));
        }
        return true;
    }

    // A fixed-size array is replaced; its size stays, so code that indexes it stays in range.
    template <class T, size_t N>
    static bool Read(const Json& j, std::array<T, N>& array, engine::ReadContext& c) {
        if (!j.is_array()) return Reject(c, "expected a list");
        if (j.size() != N)
            c.Warn("expected " + std::to_string(N) + " entries but found " + std::to_string(j.size()) +
                   "; entries past " + std::to_string(N) + " are dropped, missing ones keep the default");
        for (size_t i = 0; i < j.size() && i < N; ++i) {
            engine::PathScope scope(c, "[" + std::to_string(i) + "]");
            Read(j[i], array[i], c);
        }
        return true;
    }

    // The stored pairs are added to the table in the text's order; a pair that does not fit is left out.
    template <class K, class V>
    static bool Read(const Json& j, SerializedDictionary<K, V>& table, engine::ReadContext& c) {
        if (!j.is_object()) return Reject(c, "expected an object of key-value pairs");
        for (auto it = j.begin(); it != j.end(); ++it) {
            engine::PathScope scope(c, it.key());
            K key{};
            if (!ParseKey(it.key(), key)) {
                c.Warn("key is not of the table's key type; pair left out");
                continue;
            }
            V value{};
            if (Read(it.value(), value, c)) table.Set(key, std::move(value));
        }
        return true;
    }

    // Reads the member `name` of a record's object into `field` when the text has it.
    template <class T>
    static void Member(const Json& object, const char* name, T& field, engine::ReadContext& c) {
        auto it = object.find(name);
        if (it == object.end()) return;
        engine::PathScope scope(c, name);
        Read(*it, field, c);
    }

    static std::string KeyText(const std::string& key) { return key; }
    template <class K>
    requires std::is_integral_v<K> || std::is_enum_v<K>
    static std::string KeyText(K key) {
        if constexpr (std::is_enum_v<K>)
            return std::to_string(static_cast<std::underlying_type_t<K>>(key));
        else
            return std::to_string(key);
    }

    static bool ParseKey(const std::string& text, std::string& key) {
        key = text;
        return true;
    }
    template <class K>
    requires std::is_integral_v<K> || std::is_enum_v<K>
    static bool ParseKey(const std::string& text, K& key) {
        using Number =
            std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>, std::type_identity<K>>::type;
        Number number{};
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, number);
        if (error != std::errc() || stop != end) return false;
        key = static_cast<K>(number);
        return true;
    }

private:
    static bool Reject(engine::ReadContext& c, const std::string& why);
};
