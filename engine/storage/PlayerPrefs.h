#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore;

// The game-facing static face of the current settings store. The engine installs its store at
// start-up; with none installed every read gives its default and every write does nothing.
class PlayerPrefs {
public:
    static void SetStore(SettingsStore* store);
    static SettingsStore* GetStore();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // False when there is no store or the commit failed.
    static bool Save();
};

}  // namespace engine
