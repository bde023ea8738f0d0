#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/data/GameMode.h"

namespace engine {
class JsonWriter;
class ReadContext;
}  // namespace engine

// Per level: how often it was played and whether its first win rate has been reported.
struct LevelWinRateData {
    int playCount = 0;
    bool winRateTracked = false;

    // The first call reports the level's first win rate (one win over the plays counted) and marks the
    // record; later calls do nothing.
    void TryTrackWinRate(int level, GameMode gameMode);

    void WriteJson(engine::JsonWriter& w) const;
    void ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c);
    bool operator==(const LevelWinRateData&) const = default;
};
