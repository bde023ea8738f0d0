/*
 * Refills the wheel's free spins by calendar day and moves its three members to and from the save.
 */
#include "framework/data/LuckyWheelData.h"

#include "framework/data/SaveJson.h"

void LuckyWheelData::VerifyData(int dailyFreeSpin) {
    // Days are local calendar days; a universal stamp is moved into the local zone first.
    const engine::DateTime last = lastFreeSpinTime.Kind() == engine::DateTimeKind::Utc
                                      ? lastFreeSpinTime.ToLocalTime()
                                      : lastFreeSpinTime;
    // Dates are compared without the time of day, so a spin at 23:59 allows a refill at 00:00. The
    // count is set, not added to, so unused spins don't pile up.
    if (engine::DateTime::Today().Date() > last.Date()) freeSpin = dailyFreeSpin;
}

void LuckyWheelData::WriteJson(engine::JsonWriter& w) const {
    w.BeginObject();
    SaveJson::Member(w, "freeSpin", freeSpin);
    SaveJson::Member(w, "rewardSpin", rewardSpin);
    SaveJson::Member(w, "lastFreeSpinTime", lastFreeSpinTime);
    w.EndObject();
}

void LuckyWheelData::ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c) {
    SaveJson::Member(j, "freeSpin", freeSpin, c);
    SaveJson::Member(j, "rewardSpin", rewardSpin, c);
    SaveJson::Member(j, "lastFreeSpinTime", lastFreeSpinTime, c);
}
