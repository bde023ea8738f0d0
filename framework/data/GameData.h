#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "framework/data/BoneType.h"
#include "framework/data/DartGameData.h"
#include "framework/data/IapProductName.h"
#include "framework/data/InventoryData.h"
#include "framework/data/LevelWinRateData.h"
#include "framework/data/LuckyWheelData.h"
#include "framework/data/SerializedDictionary.h"
#include "framework/data/ShootingMinigameData.h"

namespace engine {
class JsonWriter;
class ReadContext;
}  // namespace engine

// All progress and all settings of the player, in one record that the game loads once and changes
// in place; Database writes it whole. A new record carries the defaults of a first launch.
struct GameData {
    struct SettingData {
        // Per notification type name, the platform id of its scheduled notification.
        SerializedDictionary<std::string, int> androidPnIndexes;
        bool enablePn = false;
        bool requestedPn = false;
        bool haptic = true;
        float soundVolume = 1.0f;
        float musicVolume = 1.0f;
        bool isQualityLevelDetected = false;
        bool isHighQuality = true;
        bool iOsTrackingRequested = false;
        float cameraSpeed = 0.4f;

        void WriteJson(engine::JsonWriter& w) const;
        void ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c);
        bool operator==(const SettingData&) const = default;
    };

    class UserData {
    public:
        static constexpr int MaxKeyCount = 3;

        engine::DateTime lastTimeLogOut = engine::DateTime::Now();
        SerializedDictionary<int, LevelWinRateData> levelWinRateDataMap;
        int money = 0;
        int score = 0;
        std::string name = "Player";
        int luckyWheelProgress = 0;
        bool isConsentUpdated = false;
        int knockedDownNpcAmount = 0;
        engine::DateTime firstTimePlaying = engine::DateTime::Now();
        engine::DateTime lastFreeSpinTime = engine::DateTime::MinValue();
        // The minimum means a free gacha spin is waiting.
        engine::DateTime lastFreeGachaSpinTime = engine::DateTime::MinValue();
        int dailyRewardClaimedCount = 0;
        engine::DateTime lastDailyRewardClaimTime = engine::DateTime::MinValue();
        std::vector<std::string> generatedDailyRewardIds;
        bool isGeneratedDailyReward = false;
        // Play seconds banked at the last logout.
        int totalPlaytimeInSecond = 0;
        // Start of the play span not yet banked.
        engine::DateTime lastTimeStartPlaying = engine::DateTime::Now();
        bool hasCompleteMovementTut = false;
        bool hasCompleteBeastAbilityTut = false;
        bool doneFirstTimePee = false;
        bool doneFirstTimeBeastShift = false;
        bool doneFirstTimeGachaToolQuorb = false;
        bool purchasedNoAds = false;
        bool purchasedIAP = false;
        // One entry per purchase.
        std::vector<IapProductName> purchasedProducts;
        bool rated = false;
        int totalScoreOffset = 0;
        std::vector<std::string> activeQuestIds;
        std::vector<std::string> completedQuestIds;
        int completedQuestCount = 0;
        std::vector<BoneType> collectedBones;
        int sessionPlayed = 0;
        int breakAdsShown = 0;
        InventoryData inventory;

        // Chest-room keys, always within 0..3.
        int KeyCount() const { return _keyCount; }
        void SetKeyCount(int value);

        bool IsProductPurchased(IapProductName product) const;
        // The record of a level, made fresh on first ask.
        LevelWinRateData& GetLevelWinRateData(int lv);

        // A play span starts when the game starts and when it comes back to the foreground, so time
        // spent closed or in the background never counts as play.
        void StartPlaySpan();
        // Banks the whole seconds of the current span (at logout) and starts the next one.
        void UpdateTotalPlayTime();
        // Banked seconds plus the whole seconds of the current span; changes nothing.
        int64_t GetTotalPlayTime() const;
        int GetTolTalCompletedQuest() const { return static_cast<int>(completedQuestIds.size()); }

        void WriteJson(engine::JsonWriter& w) const;
        void ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c);
        bool operator==(const UserData&) const = default;

    private:
        int _keyCount = 0;
    };

    SettingData setting;
    UserData user;
    DartGameData dartGameData;
    LuckyWheelData luckyWheelData;
    ShootingMinigameData shootingMinigameData;

    // The daily checks after a load: refills the lucky wheel's free spins on a new day to the
    // configured daily number.
    void VerifyData(int dailyFreeSpin);

    void WriteJson(engine::JsonWriter& w) const;
    void ReadJson(const nlohmann::ordered_json& j, engine::ReadContext& c);
    bool operator==(const GameData&) const = default;
};
