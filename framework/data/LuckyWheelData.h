#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/DateTime.h"

namespace engine {
class JsonWriter;
class ReadContext;
}  // namespace engine

// The in-world lucky wheel's saved spin allowance. The wheel owns the spin rules; this is the record
// the save holds and its daily refill.
struct LuckyWheelData {
    int freeSpin = 0;
    int rewardSpin = 0;
    // A new record can spin today: its last free spin is a day ago.
    engine::DateTime lastFreeSpinTime = engine::DateTime::Now().AddDays(-1);

    // On a later calendar day than the last free spin, the free spins are set to the day's allowance
    // (the wheel configuration's daily number, handed in by the caller).
    void VerifyData(int dailyFreeSpin);

    void WriteJson(engine::JsonWriter& w) const;
    void ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c);
    bool operator==(const LuckyWheelData&) const = default;
};
