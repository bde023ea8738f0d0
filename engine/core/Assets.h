#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine {

class Engine;
class GameObject;
class ScriptableObject;

// The default park's data: configuration assets (assets/config/<name>.json), templates
// (assets/templates/<name>.json) and other JSON data, each read once per run and shared.
class AssetStore {
public:
    AssetStore(Engine& engine, std::string root);
    ~AssetStore();

    const std::string& root() const { return _root; }

    // The one shared instance of the named data asset, or null (with a message) when it cannot be read.
    template <class T>
    T* Load(const std::string& name) {
        return dynamic_cast<T*>(LoadAsset(name, std::type_index(typeid(T))));
    }
    ScriptableObject* LoadAsset(const std::string& name, std::type_index expected);
    // Registers an asset made in code under a name (tests, defaults).
    void Add(const std::string& name, std::unique_ptr<ScriptableObject> asset);

    // The root of the named template; templates never take part in the frame.
    GameObject* Template(const std::string& name);

    // Parsed JSON of assets/<folder>/<name>.json, cached; nullopt with a message when missing or malformed.
    const nlohmann::json* Json(const std::string& folder, const std::string& name);
    // Reads and parses a file; on failure logs a message naming the file and returns nullopt.
    static std::optional<nlohmann::json> ReadJsonFile(const std::string& path);

private:
    Engine& _engine;
    std::string _root;
    std::unordered_map<std::string, std::unique_ptr<ScriptableObject>> _assets;
    std::unordered_map<std::string, Handle<GameObject>> _templates;
    std::unordered_map<std::string, std::unique_ptr<nlohmann::json>> _json;
};

}  // namespace engine
