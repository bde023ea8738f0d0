/*
 * Gives the save record its JSON form, its key limit, its purchase and level look-ups and its
 * play-time account. Writing and reading walk the same tree: GameData hands each part to SaveJson
 * under a name that must agree in both directions. Play time is a bank of seconds plus one open
 * span, which StartPlaySpan opens, UpdateTotalPlayTime banks and GetTotalPlayTime adds without
 * changing. After a load StartPlaySpan has to run before play time is read or banked, because the
 * saved start would otherwise count the time the game was closed.
 */
#include "framework/data/GameData.h"

#include <algorithm>
#include <limits>

#include "framework/data/SaveJson.h"

namespace {

// Whole seconds from `start` to now, measured between instants so a daylight-saving change in
// between does not add or take an hour. A clock set back before `start` gives 0, not a negative span.
int64_t WholeSecondsSince(const engine::DateTime& start) {
    const engine::TimeSpan elapsed = engine::DateTime::UtcNow() - start.ToUniversalTime();
    // The division drops the part second, so 90.9 seconds give 90.
    return std::max<int64_t>(0, elapsed.Ticks() / engine::TimeSpan::TicksPerSecond);
}

}  // namespace

// --- GameData ---

void GameData::VerifyData(int dailyFreeSpin) {
    // The wheel is the one part with a daily check here; the other parts are left as loaded.
    luckyWheelData.VerifyData(dailyFreeSpin);
}

// Each part becomes a nested object under its own name, so parts may reuse member names without
// clashing.
void GameData::WriteJson(engine::JsonWriter& w) const {
    w.BeginObject();
    SaveJson::Member(w, "setting", setting);
    SaveJson::Member(w, "user", user);
    SaveJson::Member(w, "dartGameData", dartGameData);
    SaveJson::Member(w, "luckyWheelData", luckyWheelData);
    SaveJson::Member(w, "shootingMinigameData", shootingMinigameData);
    w.EndObject();
}

// Fills this record in place. Database::FromJson calls it on a fresh record, so a part that cannot
// be read keeps first-launch values instead of those of an earlier game.
void GameData::ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c) {
    SaveJson::Member(j, "setting", setting, c);
    SaveJson::Member(j, "user", user, c);
    SaveJson::Member(j, "dartGameData", dartGameData, c);
    SaveJson::Member(j, "luckyWheelData", luckyWheelData, c);
    SaveJson::Member(j, "shootingMinigameData", shootingMinigameData, c);
}

// --- SettingData ---

void GameData::SettingData::WriteJson(engine::JsonWriter& w) const {
    w.BeginObject();
    SaveJson::Member(w, "androidPnIndexes", androidPnIndexes);
    SaveJson::Member(w, "enablePn", enablePn);
    SaveJson::Member(w, "requestedPn", requestedPn);
    SaveJson::Member(w, "haptic", haptic);
    SaveJson::Member(w, "soundVolume", soundVolume);
    SaveJson::Member(w, "musicVolume", musicVolume);
    SaveJson::Member(w, "isQualityLevelDetected", isQualityLevelDetected);
    SaveJson::Member(w, "isHighQuality", isHighQuality);
    SaveJson::Member(w, "iOsTrackingRequested", iOsTrackingRequested);
    SaveJson::Member(w, "cameraSpeed", cameraSpeed);
    w.EndObject();
}

// Takes the names WriteJson uses. Renaming a member on both sides still cuts it off from existing
// saves, which hold the old name.
void GameData::SettingData::ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c) {
    SaveJson::Member(j, "androidPnIndexes", androidPnIndexes, c);
    SaveJson::Member(j, "enablePn", enablePn, c);
    SaveJson::Member(j, "requestedPn", requestedPn, c);
    SaveJson::Member(j, "haptic", haptic, c);
    SaveJson::Member(j, "soundVolume", soundVolume, c);
    SaveJson::Member(j, "musicVolume", musicVolume, c);
    SaveJson::Member(j, "isQualityLevelDetected", isQualityLevelDetected, c);
    SaveJson::Member(j, "isHighQuality", isHighQuality, c);
    SaveJson::Member(j, "iOsTrackingRequested", iOsTrackingRequested, c);
    SaveJson::Member(j, "cameraSpeed", cameraSpeed, c);
}

// --- UserData ---

void GameData::UserData::SetKeyCount(int value) {
    // Out-of-range counts are clamped without notice: 5 becomes 3 and -1 becomes 0. A caller
    // adding a key to a full set gets no sign that it was dropped.
    _keyCount = std::clamp(value, 0, MaxKeyCount);
}

bool GameData::UserData::IsProductPurchased(IapProductName product) const {
    // Searches the purchase list alone; the purchasedNoAds and purchasedIAP flags are not
    // consulted. Repeated entries for one product make no difference.
    return std::find(purchasedProducts.begin(), purchasedProducts.end(), product) != purchasedProducts.end();
}

LevelWinRateData& GameData::UserData::GetLevelWinRateData(int lv) {
    // Asking is not free of effects: a level without a record gains one, and the next save writes
    // it.
    return levelWinRateDataMap[lv];
}

void GameData::UserData::StartPlaySpan() {
    // Overwrites the start without banking, so the seconds of a span still open are dropped. With
    // 600 seconds banked and eight hours closed, the total is 600 again right after this call.
    lastTimeStartPlaying = engine::DateTime::Now();
}

void GameData::UserData::UpdateTotalPlayTime() {
    // Summed in 64 bits, so the addition cannot overflow before the next line caps the total to
    // what the int field holds. With 100 banked and 42.7 seconds open, the total is 142.
    const int64_t total = totalPlaytimeInSecond + WholeSecondsSince(lastTimeStartPlaying);
    totalPlaytimeInSecond = static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
    // Has to follow the sum: moving the start first would make the span zero and lose its seconds.
    // Since the span restarts here, a second call straight after adds nothing.
    lastTimeStartPlaying = engine::DateTime::Now();
}

int64_t GameData::UserData::GetTotalPlayTime() const {
    // The same sum as UpdateTotalPlayTime but without the int cap, hence the 64-bit result. The
    // start stays put, so repeated calls do not count a second twice.
    return totalPlaytimeInSecond + WholeSecondsSince(lastTimeStartPlaying);
}

void GameData::UserData::WriteJson(engine::JsonWriter& w) const {
    w.BeginObject();
    SaveJson::Member(w, "lastTimeLogOut", lastTimeLogOut);
    SaveJson::Member(w, "levelWinRateDataMap", levelWinRateDataMap);
    SaveJson::Member(w, "money", money);
    SaveJson::Member(w, "score", score);
    SaveJson::Member(w, "name", name);
    SaveJson::Member(w, "luckyWheelProgress", luckyWheelProgress);
    SaveJson::Member(w, "isConsentUpdated", isConsentUpdated);
    SaveJson::Member(w, "knockedDownNpcAmount", knockedDownNpcAmount);
    SaveJson::Member(w, "firstTimePlaying", firstTimePlaying);
    SaveJson::Member(w, "lastFreeSpinTime", lastFreeSpinTime);
    SaveJson::Member(w, "lastFreeGachaSpinTime", lastFreeGachaSpinTime);
    SaveJson::Member(w, "dailyRewardClaimedCount", dailyRewardClaimedCount);
    SaveJson::Member(w, "lastDailyRewardClaimTime", lastDailyRewardClaimTime);
    SaveJson::Member(w, "generatedDailyRewardIds", generatedDailyRewardIds);
    SaveJson::Member(w, "isGeneratedDailyReward", isGeneratedDailyReward);
    // The bank and the start of the open span are saved as a pair. A new total beside an old start
    // would count the banked span twice.
    SaveJson::Member(w, "totalPlaytimeInSecond", totalPlaytimeInSecond);
    SaveJson::Member(w, "lastTimeStartPlaying", lastTimeStartPlaying);
    SaveJson::Member(w, "hasCompleteMovementTut", hasCompleteMovementTut);
    SaveJson::Member(w, "hasCompleteBeastAbilityTut", hasCompleteBeastAbilityTut);
    SaveJson::Member(w, "doneFirstTimePee", doneFirstTimePee);
    SaveJson::Member(w, "doneFirstTimeBeastShift", doneFirstTimeBeastShift);
    SaveJson::Member(w, "doneFirstTimeGachaToolQuorb", doneFirstTimeGachaToolQuorb);
    SaveJson::Member(w, "purchasedNoAds", purchasedNoAds);
    SaveJson::Member(w, "purchasedIAP", purchasedIAP);
    // Products are saved by number, like the bones below, so renumbering an enumerator would
    // change what existing saves mean.
    SaveJson::Member(w, "purchasedProducts", purchasedProducts);
    SaveJson::Member(w, "rated", rated);
    SaveJson::Member(w, "totalScoreOffset", totalScoreOffset);
    SaveJson::Member(w, "activeQuestIds", activeQuestIds);
    SaveJson::Member(w, "completedQuestIds", completedQuestIds);
    // Saved as a number of its own: GetTolTalCompletedQuest takes the size of completedQuestIds
    // and does not look at this one.
    SaveJson::Member(w, "completedQuestCount", completedQuestCount);
    SaveJson::Member(w, "collectedBones", collectedBones);
    SaveJson::Member(w, "sessionPlayed", sessionPlayed);
    SaveJson::Member(w, "breakAdsShown", breakAdsShown);
    SaveJson::Member(w, "inventory", inventory);
    // Properties come after the fields; the private count itself is never written.
    SaveJson::Member(w, "KeyCount", KeyCount());
    w.EndObject();
}

// Mirrors WriteJson member for member; a member added to one side alone would be lost over a save
// and load.
void GameData::UserData::ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c) {
    SaveJson::Member(j, "lastTimeLogOut", lastTimeLogOut, c);
    SaveJson::Member(j, "levelWinRateDataMap", levelWinRateDataMap, c);
    SaveJson::Member(j, "money", money, c);
    SaveJson::Member(j, "score", score, c);
    SaveJson::Member(j, "name", name, c);
    SaveJson::Member(j, "luckyWheelProgress", luckyWheelProgress, c);
    SaveJson::Member(j, "isConsentUpdated", isConsentUpdated, c);
    SaveJson::Member(j, "knockedDownNpcAmount", knockedDownNpcAmount, c);
    SaveJson::Member(j, "firstTimePlaying", firstTimePlaying, c);
    SaveJson::Member(j, "lastFreeSpinTime", lastFreeSpinTime, c);
    SaveJson::Member(j, "lastFreeGachaSpinTime", lastFreeGachaSpinTime, c);
    SaveJson::Member(j, "dailyRewardClaimedCount", dailyRewardClaimedCount, c);
    SaveJson::Member(j, "lastDailyRewardClaimTime", lastDailyRewardClaimTime, c);
    SaveJson::Member(j, "generatedDailyRewardIds", generatedDailyRewardIds, c);
    SaveJson::Member(j, "isGeneratedDailyReward", isGeneratedDailyReward, c);
    SaveJson::Member(j, "totalPlaytimeInSecond", totalPlaytimeInSecond, c);
    SaveJson::Member(j, "lastTimeStartPlaying", lastTimeStartPlaying, c);
    SaveJson::Member(j, "hasCompleteMovementTut", hasCompleteMovementTut, c);
    SaveJson::Member(j, "hasCompleteBeastAbilityTut", hasCompleteBeastAbilityTut, c);
    SaveJson::Member(j, "doneFirstTimePee", doneFirstTimePee, c);
    SaveJson::Member(j, "doneFirstTimeBeastShift", doneFirstTimeBeastShift, c);
    SaveJson::Member(j, "doneFirstTimeGachaToolQuorb", doneFirstTimeGachaToolQuorb, c);
    SaveJson::Member(j, "purchasedNoAds", purchasedNoAds, c);
    SaveJson::Member(j, "purchasedIAP", purchasedIAP, c);
    SaveJson::Member(j, "purchasedProducts", purchasedProducts, c);
    SaveJson::Member(j, "rated", rated, c);
    SaveJson::Member(j, "totalScoreOffset", totalScoreOffset, c);
    SaveJson::Member(j, "activeQuestIds", activeQuestIds, c);
    SaveJson::Member(j, "completedQuestIds", completedQuestIds, c);
    SaveJson::Member(j, "completedQuestCount", completedQuestCount, c);
    SaveJson::Member(j, "collectedBones", collectedBones, c);
    SaveJson::Member(j, "sessionPlayed", sessionPlayed, c);
    SaveJson::Member(j, "breakAdsShown", breakAdsShown, c);
    SaveJson::Member(j, "inventory", inventory, c);
    // Through the property, so a stored count outside 0..3 comes back clamped.
    int keyCount = _keyCount;
    // The local starts from the current count, so if Member leaves it untouched, SetKeyCount
    // stores the same count again.
    SaveJson::Member(j, "KeyCount", keyCount, c);
    SetKeyCount(keyCount);
}
