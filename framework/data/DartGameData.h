#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {
class JsonWriter;
class ReadContext;
}  // namespace engine

// The dart minigame's saved progress: the running game, the games left today, the best score and the
// trophies. The minigame itself owns the rules; this is the record the save holds.
struct DartGameData {
    static constexpr int MaxPlayCount = 3;
    static constexpr int MaxThrowCount = 5;
    static constexpr int MaxScore = 500;

    engine::DateTime lastGameStartTime = engine::DateTime::MinValue();
    int totalScore = 0;
    int remainingThrows = 3;
    int remainingPlay = 3;
    int perfectCount = 0;
    int highScore = 0;
    std::vector<int> trophiesUnlocked;
    std::vector<int> trophiesShowIndicator;

    void WriteJson(engine::JsonWriter& w) const;
    void ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c);
    bool operator==(const DartGameData&) const = default;
};
