#include "framework/data/LevelWinRateData.h"

#include "framework/data/SaveJson.h"
#include "framework/services/AnalyticManager.h"

void LevelWinRateData::TryTrackWinRate(int level, GameMode gameMode) {
    if (winRateTracked) return;
    winRateTracked = true;
    // A win is a play even when none was counted, so the rate never divides by zero.
    const float rate = playCount > 0 ? 1.0f / static_cast<float>(playCount) : 1.0f;
    AnalyticManager::LogFirstWinRate(rate, level, gameMode);
}

void LevelWinRateData::WriteJson(engine::JsonWriter& w) const {
    w.BeginObject();
    SaveJson::Member(w, "playCount", playCount);
    SaveJson::Member(w, "winRateTracked", winRateTracked);
    w.EndObject();
}

void LevelWinRateData::ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c) {
    SaveJson::Member(j, "playCount", playCount, c);
    SaveJson::Member(j, "winRateTracked", winRateTracked, c);
}
