#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/MethodArg.h"

namespace engine {

// The optional argument of a call in animation data: absent or null for none, true/false, a whole
// number (int), a number with a point (float) or a string.
template <>
struct FieldCodec<MethodArg> {
    static void Read(const nlohmann::json& j, MethodArg& v, ReadContext& c) {
        if (j.is_null())
            v = std::monostate{};
        else if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int>();
        else if (j.is_number_float())
            v = j.get<float>();
        else if (j.is_string())
            v = j.get<std::string>();
        else
            c.Warn("expected null, true/false, a number or a string");
    }
    static nlohmann::json Write(const MethodArg& v, WriteContext&) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* f = std::get_if<float>(&v)) return *f;
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return nullptr;
    }
};

}  // namespace engine
