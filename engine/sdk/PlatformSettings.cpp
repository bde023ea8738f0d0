/*
 * Reads one text setting by key from the project's platform.json, giving an empty string when it
 * can't. A missing file or key is passed over silently, while a value that isn't text is logged at
 * each call.
 */
#include "engine/sdk/PlatformSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

std::string PlatformSettings::Path(Engine& engine) {
    return engine.assetsRoot() + "/project/platform.json";
}

std::string PlatformSettings::Text(Engine& engine, const std::string& key) {
    const std::string path = Path(engine);
    std::error_code ignored;
    // Tested before the loader is asked, so the file stays optional; an error from the check
    // itself counts as missing.
    if (!std::filesystem::exists(path, ignored)) return {};
    // Parsed once per run however many stand-ins ask; a malformed file is reported once.
    const nlohmann::json* file = engine.assets().Json("project", "platform");
    if (!file || !file->is_object() || !file->contains(key)) return {};
    const nlohmann::json& value = (*file)[key];
    if (value.is_string()) return value.get<std::string>();
    Debug::LogError(path + ": \"" + key + "\" must be text");
    return {};
}

}  // namespace engine
