#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

// Shader values by name. Shared materials are one instance per name and run (Shared); a renderer that
// asks for its own material gets a copy.
class Material : public Object, public ShaderProperties {
public:
    std::string shader;

    explicit Material(std::string name = "New Material");
    // A copy named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;

    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { ShaderProperties::SetColor("_Color", color); }
    using ShaderProperties::SetColor;

    // The shared material of that name, read from assets/materials/<name>.json when there is one:
    //   {"shader": "Park/Lit", "floats": {"_Value": 1}, "colors": {"_Color": [1, 0, 0, 1]},
    //    "vectors": {"_Wind": [1, 0, 0, 0]}, "textures": {"_MainTex": "Grass"}}
    // and empty (but named) when there is none.
    static Material* Shared(const std::string& name);
};

// Scene fields name a shared material: "Grass" or {"asset": "Grass"}; null for none.
template <>
struct FieldCodec<Material*> {
    static void Read(const nlohmann::json& j, Material*& v, ReadContext& c);
    static nlohmann::json Write(Material* const& v, WriteContext&) {
        return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
