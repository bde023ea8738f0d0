#pragma once

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/TypeRegistry.h"

// Writes maps keyed by an enumeration with the members' names as JSON member names, and reads them
// back. Member names match without regard to case; unknown names are dropped; a key named twice
// (in different cases) takes the last value.
class EnumKeyDictionaryConverter {
public:
    // Only the plain map types themselves, keyed by an enumeration with registered member names.
    template <class Map>
    static bool CanConvert() {
        if constexpr (IsPlainMap<Map>::value) {
            return std::is_enum_v<typename Map::key_type> &&
                   engine::TypeRegistry::Instance().EnumNames(
                       std::type_index(typeid(typename Map::key_type)));
        }
        return false;
    }

    template <class Map>
    static nlohmann::ordered_json WriteJson(const Map& map) {
        using Key = typename Map::key_type;
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        const auto* names = engine::TypeRegistry::Instance().EnumNames(std::type_index(typeid(Key)));
        for (const auto& [key, value] : map)
            out[NameOf(names, static_cast<int>(key))] = value;
        return out;
    }

    template <class Map>
    static Map ReadJson(const nlohmann::ordered_json& json) {
        using Key = typename Map::key_type;
        using Value = typename Map::mapped_type;
        Map map;
        if (!json.is_object()) return map;
        const auto* names = engine::TypeRegistry::Instance().EnumNames(std::type_index(typeid(Key)));
        if (!names) return map;
        for (auto it = json.begin(); it != json.end(); ++it) {
            int number = 0;
            if (!Match(*names, it.key(), number)) continue;
            try {
                map[static_cast<Key>(number)] = it.value().template get<Value>();
            } catch (const nlohmann::json::exception&) {
                // A value of the wrong kind is dropped like an unknown member.
            }
        }
        return map;
    }

private:
    template <class M>
    struct IsPlainMap : std::false_type {};
    template <class K, class V, class C, class A>
    struct IsPlainMap<std::map<K, V, C, A>> : std::true_type {};
    template <class K, class V, class H, class E, class A>
    struct IsPlainMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

    static std::string NameOf(const std::vector<std::pair<std::string, int>>* names, int number) {
        if (names)
            for (const auto& [name, value] : *names)
                if (value == number) return name;
        return std::to_string(number);
    }

    static bool Match(const std::vector<std::pair<std::string, int>>& names, const std::string& text,
                      int& number) {
        for (const auto& [name, value] : names) {
            if (name.size() != text.size()) continue;
            bool same = true;
            for (size_t i = 0; i < name.size() && same; ++i)
                same = std::tolower(static_cast<unsigned char>(name[i])) ==
                       std::tolower(static_cast<unsigned char>(text[i]));
            if (same) {
                number = value;
                return true;
            }
        }
        return false;
    }
};
