#pragma once

#include <string>

#include "engine/core/Debug.h"
#include "framework/config/QzGameSetting.h"
#include "framework/core/Singleton.h"
#include "framework/data/GameData.h"

// The root of the running game: it owns the saved state, is the only door money goes through, runs
// the start-up from the splash scene into the park and writes the save whenever the game is paused,
// loses focus or quits.
class GameManager : public Singleton<GameManager> {
public:
    GameData data;
    QzGameSetting* gameSetting = nullptr;
    // Game time of the last online-gift claim; not saved.
    float lastClaimOnlineGiftTime = 0.0f;

    // Set by the main screen's start button.
    inline static bool isGameStarted = false;
    // The log filter the start-up raises the engine log to. A run that wants its own readable log (the
    // park executable) sets the level it was asked for before the splash scene loads.
    inline static engine::LogLevel logFilterOnStart = engine::LogLevel::Warning;

    static constexpr const char* RemindTitle = "Where are you?";
    static constexpr const char* RemindText = "You have received a surprise gift. Claim it now!";

    // False when the remote switch turns ads off or the player bought them away.
    static bool EnableAds();
    // False exactly when the platform reports the internet as not reachable.
    static bool NetworkAvailable();

    // Money earned under the source label `position`. With `hasFx` while the HUD exists the coins fly
    // to the counter and add the money as they land; otherwise it is added at once and reported.
    // Negative amounts are refused; the total stops at the largest amount instead of overflowing.
    void AddMoney(int value, const std::string& position, bool hasFx);
    // One landed coin of the money-claim effect: added and announced, not reported.
    void AddMoneySimple(int value);
    // Takes `value` when there is enough; otherwise the "Not enough money!" toast, OnMoneyChange(false)
    // and false. A negative amount is refused.
    bool SpendMoney(int value, const std::string& position);
    bool IsEnoughMoney(int value) const { return data.user.money >= value; }

    // Stamps the logout time, banks the play time and writes the save.
    void Logout();
    // Writes the save now.
    bool SaveData();
    // Applies the saved haptics switch.
    void UpdateSetting();
    // Replaces the pending come-back reminder with a new one and writes the save.
    void SetupRemindOfflinePushNotification();

    int secondToRemindComeback() const { return _secondToRemindComeback; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void LoadGameData();
    void SetupPushNotification();
    void LogMoney(const std::string& change, const std::string& position) const;

    int _secondToRemindComeback = 0;
};
