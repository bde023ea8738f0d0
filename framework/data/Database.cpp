/*
 * Turns the whole game record into one JSON text and back, and keeps that text under a single key
 * in the settings store. Saving goes through ToJson, loading through FromJson. When a stored text
 * fails to parse, LoadData copies it to a free backup key before it reports no record.
 */
#include "framework/data/Database.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/SerializationContext.h"
#include "engine/storage/JsonWriter.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

// Tries "GameData.corrupt", then "GameData.corrupt.2", ".3" and so on until a key is unused, so an
// earlier backup is not overwritten.
std::string FreeBackupKey() {
    std::string key(Database::CorruptKey);
    for (int n = 2; engine::PlayerPrefs::HasKey(key); ++n)
        key = std::string(Database::CorruptKey) + "." + std::to_string(n);
    return key;
}

}  // namespace

bool Database::SaveData(const GameData& data) {
    engine::PlayerPrefs::SetString(Key, ToJson(data));
    if (engine::PlayerPrefs::Save()) return true;
    engine::Debug::LogError("The game could not be saved: the settings store did not commit");
    return false;
}

std::optional<GameData> Database::LoadData() {
    // Nothing stored is the normal first launch, so it returns none without logging an error.
    if (!engine::PlayerPrefs::HasKey(Key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(Key);
    std::string error;
    std::optional<GameData> data = FromJson(text, &error);
    if (data) return data;

    // Commit the backup now: the caller is about to save a fresh record over the bad one.
    const std::string backupKey = FreeBackupKey();
    engine::PlayerPrefs::SetString(backupKey, text);
    const bool kept = engine::PlayerPrefs::Save();
    engine::Debug::LogError("The saved game cannot be read (" + error + "); its text is kept under \"" +
                            backupKey + "\"" + (kept ? "" : " (not yet committed: the store failed)") +
                            " and a new game starts");
    return std::nullopt;
}

std::string Database::ToJson(const GameData& data) {
    engine::JsonWriter writer;
    data.WriteJson(writer);
    return writer.str();
}

std::optional<GameData> Database::FromJson(std::string_view text, std::string* error) {
    // The false argument turns parse exceptions off: bad text comes back as a discarded value,
    // which the next check reports.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(text, nullptr, false);
    const char* problem = nullptr;
    if (root.is_discarded())
        problem = "not valid JSON";
    else if (!root.is_object())
        problem = "not a JSON object";
    if (problem) {
        if (error) *error = problem;
        return std::nullopt;
    }
    GameData data;
    engine::ReadContext context;
    context.file = std::string(Key);
    data.ReadJson(root, context);
    return data;
}
