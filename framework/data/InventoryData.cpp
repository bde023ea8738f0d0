/*
 * Keeps the player's unlocked items and the turns of each minigame, which refill with time. No
 * timer runs: reading or spending a turn first calls UpdateRecharge, which works out the turns
 * gained since a stored start. That start is set when spending leaves fewer turns than the
 * default, and is removed once they are full.
 */
#include "framework/data/InventoryData.h"

#include <algorithm>
#include <limits>

#include "framework/data/MinigameConfig.h"
#include "framework/data/SaveJson.h"

namespace {
// Counted in UTC, so a change of time zone or daylight saving does not shift a running wait.
int64_t NowUnixSeconds() {
    return engine::DateTime::UtcNow().ToUnixTimeSeconds();
}
}  // namespace

void InventoryData::UnlockPickable(const std::string& id) {
    // The check keeps each id in the list once, however often it is unlocked.
    if (!IsPickableUnlocked(id)) unlockedPickables.push_back(id);
}

bool InventoryData::IsPickableUnlocked(const std::string& id) const {
    return std::find(unlockedPickables.begin(), unlockedPickables.end(), id) != unlockedPickables.end();
}

void InventoryData::UpdateRecharge(const MinigameConfig& config) {
    int* turns = minigameTurnMap.Find(config.id);
    // No entry means no turn was counted yet; the callers treat that as a full set.
    if (!turns) return;
    // A count above the default, as after the configured number is lowered, is kept rather than
    // cut.
    if (*turns >= config.defaultTurn) {
        minigameRechargeTime.Remove(config.id);
        return;
    }
    int64_t* start = minigameRechargeTime.Find(config.id);
    // A period of zero or less turns timed refill off and also keeps the divisions below from
    // dividing by zero.
    if (!start || config.rechargeSecond <= 0) return;

    const int64_t now = NowUnixSeconds();
    int64_t elapsed = 0;
    // A start read from a damaged save can be anything; such a distance saturates.
    if (__builtin_sub_overflow(now, *start, &elapsed))
        elapsed = *start < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    const int64_t gained = elapsed / config.rechargeSecond;
    // With 2 of 5 turns, a 600-second period and 1500 seconds waited, 2 turns are gained and the
    // start moves to 300 seconds ago. A negative distance takes no turns away.
    if (gained >= 1) *turns = static_cast<int>(std::min<int64_t>(*turns + gained, config.defaultTurn));
    if (*turns < config.defaultTurn)
        // Keep the part of a turn already waited. A clock set back leaves a start less than one
        // period ahead, so the wait never grows past a period.
        *start = now - elapsed % config.rechargeSecond;
    else
        minigameRechargeTime.Remove(config.id);
}

int InventoryData::GetMinigameTurnRemain(const MinigameConfig& config) {
    UpdateRecharge(config);
    if (const int* turns = minigameTurnMap.Find(config.id)) return *turns;
    // The first read stores the full count, so asking alone adds an entry to the save.
    minigameTurnMap.Set(config.id, config.defaultTurn);
    return config.defaultTurn;
}

bool InventoryData::DecreaseMinigameTurn(const MinigameConfig& config) {
    // Refills first, so a turn already earned by waiting can be spent at once.
    UpdateRecharge(config);
    const int* stored = minigameTurnMap.Find(config.id);
    const int turns = stored ? *stored : config.defaultTurn;
    if (turns <= 0) return false;
    minigameTurnMap.Set(config.id, turns - 1);
    // A wait already running is left alone: going from 3 to 2 turns starts it, and going from 2 to
    // 1 does not restart it.
    if (turns - 1 < config.defaultTurn && !minigameRechargeTime.ContainsKey(config.id))
        minigameRechargeTime.Set(config.id, NowUnixSeconds());
    return true;
}

void InventoryData::RechargeMinigameTurn(const MinigameConfig& config) {
    minigameTurnMap.Set(config.id, config.defaultTurn);
    // Full turns need no wait; a start left behind would outlive its purpose.
    minigameRechargeTime.Remove(config.id);
}

void InventoryData::WriteJson(engine::JsonWriter& w) const {
    w.BeginObject();
    SaveJson::Member(w, "peeRemain", peeRemain);
    SaveJson::Member(w, "unlockedPickables", unlockedPickables);
    SaveJson::Member(w, "featureUnlockedMap", featureUnlockedMap);
    SaveJson::Member(w, "minigameTurnMap", minigameTurnMap);
    // Starts are saved as absolute times, so time with the game closed counts towards the refill.
    SaveJson::Member(w, "minigameRechargeTime", minigameRechargeTime);
    SaveJson::Member(w, "pickableItemRootInteractMap", pickableItemRootInteractMap);
    w.EndObject();
}

void InventoryData::ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c) {
    SaveJson::Member(j, "peeRemain", peeRemain, c);
    SaveJson::Member(j, "unlockedPickables", unlockedPickables, c);
    SaveJson::Member(j, "featureUnlockedMap", featureUnlockedMap, c);
    SaveJson::Member(j, "minigameTurnMap", minigameTurnMap, c);
    SaveJson::Member(j, "minigameRechargeTime", minigameRechargeTime, c);
    SaveJson::Member(j, "pickableItemRootInteractMap", pickableItemRootInteractMap, c);
}
