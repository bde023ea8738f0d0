#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;

// Every clip of the run, by name, read once from assets/audio/clips.json:
//   {"clips": [{"name": "Button", "length": 0.18}, {"name": "Music_Park", "length": 94.5}]}
// Lengths are seconds at pitch 1. A clip lives as long as the engine, so fields may keep plain pointers.
class AudioClipLibrary : public EngineService {
public:
    static constexpr const char* kFolder = "audio";
    static constexpr const char* kFile = "clips";

    explicit AudioClipLibrary(Engine& engine);
    ~AudioClipLibrary() override;

    // The named clip, or null with a warning (once per name) when the table has no such clip.
    AudioClip* Find(const std::string& name);
    // Adds a clip made in code (tests, generated sounds); an existing name keeps its first clip.
    AudioClip* Add(const std::string& name, float length);
    int count();

private:
    void LoadTable();
    void ReadTable(const nlohmann::json& table, const std::string& path);

    Engine& _engine;
    bool _loaded = false;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> _clips;
    std::unordered_set<std::string> _reportedMissing;
};

}  // namespace engine
