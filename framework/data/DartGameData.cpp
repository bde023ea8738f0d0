/*
 * Writes the dart minigame's record as one JSON object and fills it back member by member. Both
 * directions list the same members under the same names, so a new member needs a line in each.
 */
#include "framework/data/DartGameData.h"

#include "framework/data/SaveJson.h"

void DartGameData::WriteJson(engine::JsonWriter& w) const {
    w.BeginObject();
    SaveJson::Member(w, "lastGameStartTime", lastGameStartTime);
    SaveJson::Member(w, "totalScore", totalScore);
    SaveJson::Member(w, "remainingThrows", remainingThrows);
    SaveJson::Member(w, "remainingPlay", remainingPlay);
    SaveJson::Member(w, "perfectCount", perfectCount);
    SaveJson::Member(w, "highScore", highScore);
    SaveJson::Member(w, "trophiesUnlocked", trophiesUnlocked);
    SaveJson::Member(w, "trophiesShowIndicator", trophiesShowIndicator);
    w.EndObject();
}

// Fills the record in place. A name changed here no longer matches the saves already written, and
// the player's value under the old name would not be picked up.
void DartGameData::ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c) {
    SaveJson::Member(j, "lastGameStartTime", lastGameStartTime, c);
    SaveJson::Member(j, "totalScore", totalScore, c);
    SaveJson::Member(j, "remainingThrows", remainingThrows, c);
    SaveJson::Member(j, "remainingPlay", remainingPlay, c);
    SaveJson::Member(j, "perfectCount", perfectCount, c);
    SaveJson::Member(j, "highScore", highScore, c);
    SaveJson::Member(j, "trophiesUnlocked", trophiesUnlocked, c);
    SaveJson::Member(j, "trophiesShowIndicator", trophiesShowIndicator, c);
}
