#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/MethodArg.h"

namespace engine {

// The one constant argument of a call in data: null for none, true/false, a whole number (int), a number
// with a point (float), a text, or a reference ({"ref": id} and the other reference forms).
template <>
struct FieldCodec<MethodArg> {
    static void Read(const nlohmann::json& j, MethodArg& v, ReadContext& c) {
        if (j.is_null())
            v = std::monostate{};
        else if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int>();
        else if (j.is_number())
            v = j.get<float>();
        else if (j.is_string())
            v = j.get<std::string>();
        else if (j.is_object())
            v = Handle<Object>(c.ResolveReference(j));
        else
            c.Warn("expected true/false, a number, a text, a reference or null");
    }
    static nlohmann::json Write(const MethodArg& v, WriteContext& c) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* f = std::get_if<float>(&v)) return *f;
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* h = std::get_if<Handle<Object>>(&v)) return h->get() ? c.ReferenceTo(h->get()) : nullptr;
        return nullptr;
    }
};

}  // namespace engine
