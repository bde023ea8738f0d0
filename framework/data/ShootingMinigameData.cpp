/*
 * Saves and restores the gallery record member by member through the shared value rules. Reading
 * looks members up by name, so both methods must use the same strings.
 */
#include "framework/data/ShootingMinigameData.h"

#include "framework/data/SaveJson.h"

void ShootingMinigameData::WriteJson(engine::JsonWriter& w) const {
    w.BeginObject();
    SaveJson::Member(w, "lastPlayedTime", lastPlayedTime);
    SaveJson::Member(w, "nextRechargeTurnTime", nextRechargeTurnTime);
    SaveJson::Member(w, "remainingPlayTime", remainingPlayTime);
    SaveJson::Member(w, "playTime", playTime);
    SaveJson::Member(w, "progressPoint", progressPoint);
    SaveJson::Member(w, "claimedList", claimedList);
    w.EndObject();
}

void ShootingMinigameData::ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c) {
    SaveJson::Member(j, "lastPlayedTime", lastPlayedTime, c);
    SaveJson::Member(j, "nextRechargeTurnTime", nextRechargeTurnTime, c);
    SaveJson::Member(j, "remainingPlayTime", remainingPlayTime, c);
    SaveJson::Member(j, "playTime", playTime, c);
    SaveJson::Member(j, "progressPoint", progressPoint, c);
    // The array keeps its six flags: a text with four entries sets the first four, warns, and
    // leaves the last two as they were.
    SaveJson::Member(j, "claimedList", claimedList, c);
}
