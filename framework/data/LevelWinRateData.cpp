#include "framework/data/LevelWinRateData.h"

#include "framework/data/SaveJson.h"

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
