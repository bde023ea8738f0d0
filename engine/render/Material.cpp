/*
 * Creates and copies materials and resolves material names in scene data. Names go through Shared
 * to the current engine's MaterialLibrary, so equal names give the same instance, while Clone
 * gives the caller one of its own.
 */
#include "engine/render/Material.h"

#include "engine/core/Engine.h"
#include "engine/render/MaterialLibrary.h"

namespace engine {

Material::Material(std::string name) {
    SetName(std::move(name));
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(name() + " (Instance)");
    copy->shader = shader;
    // Assigns only the ShaderProperties part, so the copy keeps its "(Instance)" name.
    static_cast<ShaderProperties&>(*copy) = *this;
    return copy;
}

Material* Material::Shared(const std::string& name) {
    return Engine::Current().Service<MaterialLibrary>().Shared(name);
}

void FieldCodec<Material*>::Read(const nlohmann::json& j, Material*& v, ReadContext& c) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    // A value of any other shape leaves v as it was and adds a warning.
    if (j.is_string())
        v = Material::Shared(j.get<std::string>());
    else if (j.is_object() && j.contains("asset") && j["asset"].is_string())
        v = Material::Shared(j["asset"].get<std::string>());
    else
        c.Warn("expected a material name");
}

}  // namespace engine
