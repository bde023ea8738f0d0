/*
 * Loads JSON files below a root folder and caches the results by name. LoadAsset and Template both
 * get their data from Json, which caches the parsed text, and then build an object from it. Failed
 * lookups leave an empty cache entry, so later calls return null without reading the file again.
 */
#include "engine/core/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/SerializationContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

AssetStore::AssetStore(Engine& engine, std::string root) : _engine(engine), _root(std::move(root)) {}

// Defined here because the header only forward-declares the asset and JSON types, and destroying
// the maps needs them complete.
AssetStore::~AssetStore() = default;

std::optional<nlohmann::json> AssetStore::ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError(path + ": cannot be read");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        // The last two arguments make malformed text throw and let the parser skip comments.
        return nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        Debug::LogError(path + ": malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what());
        return std::nullopt;
    }
}

const nlohmann::json* AssetStore::Json(const std::string& folder, const std::string& name) {
    const std::string key = folder + "/" + name;
    auto it = _json.find(key);
    if (it != _json.end()) return it->second.get();
    std::optional<nlohmann::json> parsed = ReadJsonFile(_root + "/" + key + ".json");
    // The slot is made even when parsing failed, which is what stops a second read.
    auto& slot = _json[key];
    if (parsed) slot = std::make_unique<nlohmann::json>(std::move(*parsed));
    return slot.get();
}

ScriptableObject* AssetStore::LoadAsset(const std::string& name, std::type_index expected) {
    auto it = _assets.find(name);
    if (it != _assets.end()) return it->second.get();

    const std::string path = _root + "/config/" + name + ".json";
    const nlohmann::json* data = Json("config", name);
    // Remember failures too, so a missing asset is reported once.
    auto& slot = _assets[name];
    if (!data) return nullptr;
    if (!data->is_object()) {
        Debug::LogError(path + ": an asset must be a JSON object");
        return nullptr;
    }

    const TypeRegistry& registry = TypeRegistry::Instance();
    const TypeInfo* info = nullptr;
    // A type named in the file wins over the one the caller expects; Load then casts, and returns
    // null if the two do not fit.
    if (data->contains("type") && (*data)["type"].is_string()) {
        info = registry.Find((*data)["type"].get<std::string>());
        if (!info) {
            Debug::LogError(path + ": unknown asset type \"" + (*data)["type"].get<std::string>() + "\"");
            return nullptr;
        }
    } else {
        info = registry.Find(expected);
    }
    if (!info || !info->makeData) {
        Debug::LogError(path + ": no registered asset type to read it as");
        return nullptr;
    }
    void* instance = info->makeData();
    // makeData returns an untyped pointer, so the type's own toObject must convert it before the
    // cast. Until the slot takes ownership, deleteData has to free the instance.
    ScriptableObject* asset =
        info->toObject ? dynamic_cast<ScriptableObject*>(info->toObject(instance)) : nullptr;
    if (!asset) {
        Debug::LogError(path + ": type " + info->name + " is not a data asset");
        info->deleteData(instance);
        return nullptr;
    }
    asset->SetName(name);
    ReadContext context;
    context.file = path;
    // "type" selects the class and is not a field, so it is removed from a copy and the cached
    // JSON stays whole.
    nlohmann::json fields = *data;
    fields.erase("type");
    registry.ReadFields(*info, instance, fields, context);
    // The asset is cached only after its fields are read, so loading the same name from within
    // that read gives null. The slot reference survives other insertions, as unordered_map keeps
    // references when it rehashes.
    slot.reset(asset);
    asset->OnEnable();
    return asset;
}

// The asset must not be null. One already held under the name is destroyed, so replace it before
// pointers to it are kept.
void AssetStore::Add(const std::string& name, std::unique_ptr<ScriptableObject> asset) {
    asset->SetName(name);
    _assets[name] = std::move(asset);
}

GameObject* AssetStore::Template(const std::string& name) {
    auto it = _templates.find(name);
    if (it != _templates.end()) return it->second.get();
    auto& slot = _templates[name];
    const std::string path = _root + "/templates/" + name + ".json";
    const nlohmann::json* data = Json("templates", name);
    if (!data) return nullptr;
    slot = SceneSerializer::LoadTemplate(*data, path, name);
    return slot.get();
}

}  // namespace engine
