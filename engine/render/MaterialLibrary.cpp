/*
 * Loads shared materials on first request and hands out the same instance from then on. Shared
 * creates the named material and, if its file exists, Read fills in the shader and then the four
 * property tables through ReadTable. The library owns the materials; callers get plain pointers.
 */
#include "engine/render/MaterialLibrary.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
// Reads one property table of the file; a bad entry is reported and skipped.
template <class V, class Set>
void ReadTable(const nlohmann::json& data, const char* key, const std::string& path, Set set) {
    if (!data.contains(key)) return;
    const nlohmann::json& table = data[key];
    if (!table.is_object()) {
        Debug::LogError(path + ": \"" + key + "\" must be an object of property values");
        return;
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        ReadContext context;
        context.file = path;
        context.PushPath(key);
        context.PushPath(it.key());
        V value{};
        // The codec signals a bad value by raising the warning count, so an unchanged count means
        // the value can be set.
        const int before = context.warnings;
        FieldCodec<V>::Read(it.value(), value, context);
        if (context.warnings == before) set(it.key(), value);
    }
}
}  // namespace

MaterialLibrary::MaterialLibrary(Engine& engine) : _engine(engine) {}

// Defined here, where Material is complete, because destroying the map's unique_ptrs needs the
// full type.
MaterialLibrary::~MaterialLibrary() = default;

Material* MaterialLibrary::Shared(const std::string& name) {
    // The map holds pointers, so a material stays at its address when later names make the map
    // grow.
    auto& slot = _materials[name];
    if (slot) return slot.get();
    // The slot is filled before the file is read, so a missing or malformed file still yields a
    // named material, and later calls do not try again.
    slot = std::make_unique<Material>(name);
    const std::string path = _engine.assetsRoot() + "/" + kFolder + "/" + name + ".json";
    if (std::filesystem::exists(path)) Read(*slot, path);
    return slot.get();
}

void MaterialLibrary::Read(Material& material, const std::string& path) {
    const nlohmann::json* data = _engine.assets().Json(kFolder, material.name());
    if (!data) return;
    if (!data->is_object()) {
        Debug::LogError(path + ": a material must be a JSON object");
        return;
    }
    if (data->contains("shader") && (*data)["shader"].is_string()) material.shader = (*data)["shader"];
    ReadTable<float>(*data, "floats", path, [&](const std::string& k, float v) { material.SetFloat(k, v); });
    ReadTable<Color>(*data, "colors", path,
                     [&](const std::string& k, const Color& v) { material.SetColor(k, v); });
    ReadTable<Vector4>(*data, "vectors", path,
                       [&](const std::string& k, const Vector4& v) { material.SetVector(k, v); });
    ReadTable<std::string>(*data, "textures", path,
                           [&](const std::string& k, const std::string& v) { material.SetTexture(k, v); });
}

}  // namespace engine
