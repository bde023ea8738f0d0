#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

// Values every shader of the running engine sees (wind, the player's position for grass, ...).
struct Shader {
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static void SetGlobalColor(const std::string& name, const Color& value);
    // Zero for a name never set.
    static float GetGlobalFloat(const std::string& name);
    static Vector4 GetGlobalVector(const std::string& name);
    static Color GetGlobalColor(const std::string& name);
};

}  // namespace engine
