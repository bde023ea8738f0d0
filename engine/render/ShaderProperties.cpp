/*
 * Looks values up by name in four separate maps, one per kind, and falls back to a zero value or
 * an empty string. Reads use find rather than operator[], so asking for an unset name adds no
 * entry that HasProperty or isEmpty would then see.
 */
#include "engine/render/ShaderProperties.h"

namespace engine {

float ShaderProperties::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

Color ShaderProperties::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? Color::clear() : it->second;
}

Vector4 ShaderProperties::GetVector(const std::string& name) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? Vector4() : it->second;
}

std::string ShaderProperties::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? std::string() : it->second;
}

void ShaderProperties::Clear() {
    _floats.clear();
    _colors.clear();
    _vectors.clear();
    _textures.clear();
}

}  // namespace engine
