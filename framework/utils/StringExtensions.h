#pragma once

#include <cctype>
#include <string>
#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"

// Text helpers for ids written as "<prefix>_<content>" and for enum member names.
class StringExtensions {
public:
    // The text before the first '_'; empty without one.
    static std::string GetPrefix(const std::string& value);
    // The text after the first '_'; empty without one.
    static std::string GetContent(const std::string& value);

    // The member of E named by `value`, case ignored (E's names must be registered with
    // EnumRegistration). Unknown names give the member named "None"; an enum without one gives E{}.
    template <class E>
    static E ToEnum(const std::string& value) {
        int number = 0;
        if (FindMember(std::type_index(typeid(E)), value, false, number)) return static_cast<E>(number);
        if (FindMember(std::type_index(typeid(E)), "None", true, number)) return static_cast<E>(number);
        engine::Debug::LogWarning("\"" + value + "\" names no member, and the enum has no None");
        return E{};
    }
    // Whether `value` names a member other than "None".
    template <class E>
    static bool IsEnum(const std::string& value) {
        int number = 0;
        if (!FindMember(std::type_index(typeid(E)), value, false, number)) return false;
        int none = 0;
        return !FindMember(std::type_index(typeid(E)), "None", true, none) || none != number;
    }

    // Looks a member up by name, ignoring case unless `exact`.
    static bool FindMember(std::type_index type, const std::string& name, bool exact, int& number);
};
