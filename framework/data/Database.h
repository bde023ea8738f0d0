#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/data/GameData.h"

// Keeps the whole GameData as one JSON text in the settings store, written whole and committed at once.
class Database {
public:
    static constexpr std::string_view Key = "GameData";
    // A stored text that cannot be read is moved here (then "GameData.corrupt.2", ...) before a new
    // game starts, so the player's progress is never lost without a trace.
    static constexpr std::string_view CorruptKey = "GameData.corrupt";

    // Writes the record under Key and commits the store. False (and an error logged) when the store
    // could not commit; the text then stays pending for the next commit.
    static bool SaveData(const GameData& data);
    // The stored record, filled into a fresh one; none when nothing is stored, or when the stored text
    // is not a readable record (it is kept under a backup key and the error logged).
    static std::optional<GameData> LoadData();

    // The saved text of a record.
    static std::string ToJson(const GameData& data);
    // A fresh record filled from a saved text. Members of the wrong kind keep their defaults (each one
    // logged as a warning with its place); none, with the reason in `error`, when the text is not a
    // JSON object.
    static std::optional<GameData> FromJson(std::string_view text, std::string* error = nullptr);
};
