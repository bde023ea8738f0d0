/*
 * Holds the run's clips by name and fills itself from the JSON clip table on first use. Find, Add
 * and count each call LoadTable before touching the map, so no set-up call is needed and table
 * entries take precedence over clips added in code. ReadTable checks entries one at a time, so a
 * bad one is reported and skipped while the rest still load.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/Debug.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(Engine& engine) : _engine(engine) {}

// Defined here because the header only declares AudioClip, and destroying the unique_ptr map needs
// the complete type.
AudioClipLibrary::~AudioClipLibrary() = default;

AudioClip* AudioClipLibrary::Find(const std::string& name) {
    LoadTable();
    auto it = _clips.find(name);
    if (it != _clips.end()) return it->second.get();
    // insert().second is true just for a name not seen before, which limits the warning to one per
    // name.
    if (_reportedMissing.insert(name).second)
        Debug::LogWarning("audio clip \"" + name + "\" is not in " + kFolder + "/" + kFile + ".json");
    return nullptr;
}

AudioClip* AudioClipLibrary::Add(const std::string& name, float length) {
    LoadTable();
    // Indexing creates an empty slot for a new name; a filled slot keeps its clip and the given
    // length is ignored.
    auto& slot = _clips[name];
    if (!slot) slot = std::make_unique<AudioClip>(name, length);
    return slot.get();
}

int AudioClipLibrary::count() {
    LoadTable();
    return static_cast<int>(_clips.size());
}

void AudioClipLibrary::LoadTable() {
    if (_loaded) return;
    // Set before reading, so a missing or broken table is not tried again on every lookup.
    _loaded = true;
    const std::string path = _engine.assetsRoot() + "/" + kFolder + "/" + kFile + ".json";
    // A build without sounds has no table; that is not an error until a clip is asked for by name.
    if (!std::filesystem::exists(path)) return;
    if (const nlohmann::json* table = _engine.assets().Json(kFolder, kFile)) ReadTable(*table, path);
}

void AudioClipLibrary::ReadTable(const nlohmann::json& table, const std::string& path) {
    if (!table.is_object() || !table.contains("clips") || !table["clips"].is_array()) {
        Debug::LogError(path + ": expected {\"clips\": [...]}");
        return;
    }
    const nlohmann::json& clips = table["clips"];
    for (size_t i = 0; i < clips.size(); ++i) {
        const nlohmann::json& entry = clips[i];
        const std::string where = path + ": clips[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Debug::LogError(where + ": expected a \"name\" text");
            continue;
        }
        const std::string name = entry["name"].get<std::string>();
        if (!entry.contains("length") || !entry["length"].is_number()) {
            Debug::LogError(where + " (\"" + name + "\"): expected a \"length\" number of seconds");
            continue;
        }
        const float length = entry["length"].get<float>();
        // A NaN or infinite length would never meet the end test in AudioSource::Advance. Zero is
        // fine: such a play ends on its first advance.
        if (!std::isfinite(length) || length < 0.0f) {
            Debug::LogError(where + " (\"" + name + "\"): length must be 0 or more seconds");
            continue;
        }
        if (_clips.count(name)) {
            Debug::LogWarning(where + ": clip \"" + name + "\" listed twice, the first one is kept");
            continue;
        }
        _clips[name] = std::make_unique<AudioClip>(name, length);
    }
}

}  // namespace engine
