#pragma once

#include <string>

namespace engine {

class Engine;

// The settings file of the platform stand-ins, assets/project/platform.json: one object of plain
// members ("reachability": "lan", ...). A park without the file uses every stand-in's default.
class PlatformSettings {
public:
    static std::string Path(Engine& engine);
    // The text member `key`, or empty when the file or the member is absent (a member that is not
    // text is reported).
    static std::string Text(Engine& engine, const std::string& key);
};

}  // namespace engine
