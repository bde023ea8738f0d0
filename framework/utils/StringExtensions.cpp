/*
 * Splits ids at an underscore and finds enum members through the type registry; the header's
 * ToEnum and IsEnum both rest on FindMember.
 */
#include "framework/utils/StringExtensions.h"

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The casts matter, since tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string StringExtensions::GetPrefix(const std::string& value) {
    const std::size_t at = value.find('_');
    return at == std::string::npos ? std::string() : value.substr(0, at);
}

std::string StringExtensions::GetContent(const std::string& value) {
    const std::size_t at = value.find('_');
    // Only the first underscore splits, so "a_b_c" gives "b_c".
    return at == std::string::npos ? std::string() : value.substr(at + 1);
}

// number is written only on a match and otherwise keeps the caller's value.
bool StringExtensions::FindMember(std::type_index type, const std::string& name, bool exact, int& number) {
    const auto* names = engine::TypeRegistry::Instance().EnumNames(type);
    if (!names) return false;
    for (const auto& [member, value] : *names) {
        if (exact ? member == name : SameIgnoringCase(member, name)) {
            number = value;
            return true;
        }
    }
    return false;
}
