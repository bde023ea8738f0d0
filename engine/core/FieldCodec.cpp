/*
 * Parses colours and layer masks out of JSON, the two codecs whose reading is too long to sit in
 * the header. Each picks its branch by the JSON type and size of the value, and a value of the
 * wrong shape ends in a warning on the context with the field untouched.
 */
#include "engine/core/FieldCodec.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    auto channel = [&](size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    // "#FF8000" gives red 255/255 = 1, green 128/255, about 0.5, and blue 0; with seven characters
    // there is no alpha pair, so alpha is 1.
    out = Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
    return true;
}
}  // namespace

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& v, ReadContext& c) {
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>(), v))
            c.Warn("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    float f[4] = {0, 0, 0, 1};
    if (j.is_array() && j.size() == 3) {
        if (codec::ReadFloats(j, f, 3, c)) v = Color(f[0], f[1], f[2], 1.0f);
    } else if (codec::ReadFloats(j, f, 4, c)) {
        v = Color(f[0], f[1], f[2], f[3]);
    }
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, ReadContext& c) {
    if (j.is_number_integer()) {
        v.value = j.get<int>();
        return;
    }
    if (j.is_array()) {
        int mask = 0;
        // Unknown names and items that are not strings are skipped with a warning, and the
        // remaining layers still replace the mask: layers 3 and 5 give 8 | 32 = 40.
        for (const auto& item : j) {
            const int layer = item.is_string() ? LayerMask::NameToLayer(item.get<std::string>()) : -1;
            if (layer < 0)
                c.Warn("unknown layer " + item.dump());
            else
                mask |= 1 << layer;
        }
        v.value = mask;
        return;
    }
    c.Warn("expected a layer mask (a number or a list of layer names)");
}

}  // namespace engine
