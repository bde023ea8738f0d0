/*
 * Keeps named shader values in four maps, one for each kind: floats, colours, vectors and texture
 * names. Setters insert or overwrite, getters fall back to a zero value, and the Has methods tell
 * a stored zero from a missing entry. The kinds don't see each other, so one name can hold a float
 * and a colour at once, and a colour isn't found by GetVector.
 */
#pragma once

#include <map>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

// Shader values by property name: what a material holds and a property block overrides. Without
// shaders every name is allowed; reading one never set gives zero (or no texture).
class ShaderProperties {
public:
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    // Integers share the float map, so HasFloat is true afterwards and a later SetFloat replaces
    // the value. Large numbers are rounded to what a float can hold: 16777217 reads back as
    // 16777216.
    void SetInt(const std::string& name, int value) { _floats[name] = static_cast<float>(value); }
    void SetColor(const std::string& name, const Color& value) { _colors[name] = value; }
    void SetVector(const std::string& name, const Vector4& value) { _vectors[name] = value; }
    // Textures by asset name.
    void SetTexture(const std::string& name, const std::string& texture) { _textures[name] = texture; }

    float GetFloat(const std::string& name) const;
    // The cast cuts toward zero: a stored 2.7 reads as 2 and -2.7 as -2.
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    std::string GetTexture(const std::string& name) const;

    bool HasFloat(const std::string& name) const { return _floats.count(name) > 0; }
    bool HasColor(const std::string& name) const { return _colors.count(name) > 0; }
    bool HasVector(const std::string& name) const { return _vectors.count(name) > 0; }
    bool HasTexture(const std::string& name) const { return _textures.count(name) > 0; }
    bool HasProperty(const std::string& name) const {
        return HasFloat(name) || HasColor(name) || HasVector(name) || HasTexture(name);
    }
    bool isEmpty() const {
        return _floats.empty() && _colors.empty() && _vectors.empty() && _textures.empty();
    }
    void Clear();

    const std::map<std::string, float>& floats() const { return _floats; }
    const std::map<std::string, Color>& colors() const { return _colors; }
    const std::map<std::string, Vector4>& vectors() const { return _vectors; }
    const std::map<std::string, std::string>& textures() const { return _textures; }

private:
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::map<std::string, Vector4> _vectors;
    std::map<std::string, std::string> _textures;
};

}  // namespace engine
