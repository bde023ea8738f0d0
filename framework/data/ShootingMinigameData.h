#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {
class JsonWriter;
class ReadContext;
}  // namespace engine

// The shooting gallery's saved turns, recharge times, games played, reward-track score and claimed
// rewards. The gallery owns the rules; this is the record the save holds. Its two times are kept as
// the gallery's own text (null until first set).
struct ShootingMinigameData {
    static constexpr int MaxPoint = 5000;
    static constexpr int MaxPlayTime = 3;
    static constexpr int CoolDown = 480;  // minutes per recharged turn

    std::optional<std::string> lastPlayedTime;
    std::optional<std::string> nextRechargeTurnTime;
    int remainingPlayTime = 0;
    int playTime = 0;
    int progressPoint = 0;
    // One flag per reward milestone of the track, in milestone order.
    std::array<bool, 6> claimedList{};

    void WriteJson(engine::JsonWriter& w) const;
    void ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c);
    bool operator==(const ShootingMinigameData&) const = default;
};
