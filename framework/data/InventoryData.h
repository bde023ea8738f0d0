#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/data/SerializedDictionary.h"

namespace engine {
class JsonWriter;
class ReadContext;
}  // namespace engine

class MinigameConfig;

// What the player holds: pee uses, unlocked items and features, the turns of turn-limited activities
// with their recharge clocks, and the last pick-up time of each item spawner.
struct InventoryData {
    static constexpr int MaxPee = 3;

    int peeRemain = MaxPee;
    std::vector<std::string> unlockedPickables;
    std::vector<std::string> featureUnlockedMap;
    // Per activity id: turns left. No entry means the activity has never been played (full).
    SerializedDictionary<std::string, int> minigameTurnMap;
    // Per activity id: the Unix second (UTC) at which the current recharge began; only while below full.
    SerializedDictionary<std::string, int64_t> minigameRechargeTime;
    // Per item-spawner root id: the local time of its last pick-up.
    SerializedDictionary<std::string, engine::DateTime> pickableItemRootInteractMap;

    void RechargePee() { peeRemain = MaxPee; }
    // Each id is kept once.
    void UnlockPickable(const std::string& id);
    bool IsPickableUnlocked(const std::string& id) const;

    // Credits the turns earned since the recharge began (whole recharge periods only, keeping the part
    // of a period already waited) and forgets the recharge clock once the turns are full.
    void UpdateRecharge(const MinigameConfig& config);
    // Turns left after the recharge; an activity seen for the first time starts with its full turns.
    int GetMinigameTurnRemain(const MinigameConfig& config);
    // Takes one turn if one is left; the first turn taken below full starts the recharge clock.
    bool DecreaseMinigameTurn(const MinigameConfig& config);
    // Back to full turns, with no recharge running.
    void RechargeMinigameTurn(const MinigameConfig& config);

    void WriteJson(engine::JsonWriter& w) const;
    void ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c);
    bool operator==(const InventoryData&) const = default;
};
