/*
 * Maps sprite names to pixel sizes, filled from a JSON file when the service is built and extended
 * or overridden by Register.
 */
#include "engine/ui/SpriteCatalog.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"

namespace engine {

SpriteCatalog::SpriteCatalog(Engine& engine) {
    const std::string path = engine.assetsRoot() + "/ui/sprites.json";
    // Having no file is a valid setup: the catalog starts empty and nothing is logged.
    if (!std::filesystem::exists(path)) return;
    const std::optional<nlohmann::json> data = AssetStore::ReadJsonFile(path);
    if (!data) return;
    if (!data->is_object() || !data->contains("sprites") || !(*data)["sprites"].is_object()) {
        Debug::LogError("ui/sprites.json: expected {\"sprites\": {name: [width, height]}}");
        return;
    }
    for (const auto& [name, size] : (*data)["sprites"].items()) {
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) {
            Debug::LogError("ui/sprites.json: sprites." + name + ": expected [width, height]");
            // One malformed entry costs only itself; the remaining sprites still load.
            continue;
        }
        _sizes[name] = {size[0].get<float>(), size[1].get<float>()};
    }
}

SpriteCatalog& SpriteCatalog::Current() {
    return Engine::Current().Service<SpriteCatalog>();
}

// An unknown name gives an empty optional, not a zero size, so callers must check before using it.
std::optional<Vector2> SpriteCatalog::Size(const std::string& name) const {
    auto it = _sizes.find(name);
    if (it == _sizes.end()) return std::nullopt;
    return it->second;
}

// Replaces the size already held under the same name, including one read from the file.
void SpriteCatalog::Register(const std::string& name, Vector2 size) {
    _sizes[name] = size;
}

}  // namespace engine
