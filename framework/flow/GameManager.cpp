/*
 * Brings the game up in two stages and then guards its saved state. Awake loads the record,
 * prepares the interface and announces the game as initialised; Start applies the settings, starts
 * the services and sends the player to the park. After that, money changes update the record first
 * and tell the event hub second, so listeners read the new total. Pausing, losing focus and
 * quitting all go through Logout, which writes the record.
 */
#include "framework/flow/GameManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistration.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/Reachability.h"
#include "framework/config/ConfigManager.h"
#include "framework/data/Database.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/LoadingManager.h"
#include "framework/quality/QualityDetector.h"
#include "framework/services/AdManager.h"
#include "framework/services/AdMeasurement.h"
#include "framework/services/AnalyticManager.h"
#include "framework/services/GameServices.h"
#include "framework/services/IRewardController.h"
#include "framework/services/PushNotificationManager.h"
#include "framework/services/RemoteConfigManager.h"
#include "framework/sound/AudioAssistant.h"
#include "framework/ui/GUIManager.h"
#include "framework/ui/MainScreen.h"
#include "framework/ui/PlayScreen.h"
#include "framework/ui/PopupNotification.h"

namespace {
const engine::TypeRegistration<GameManager> registration("GameManager", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("gameSetting", &GameManager::gameSetting);
});

// Adds in 64 bits, where two ints cannot overflow, then clamps: 2147483000 + 1000 gives
// 2147484000, which is stored as 2147483647.
int SaturatingAdd(int money, int value) {
    const int64_t sum = static_cast<int64_t>(money) + value;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}
}  // namespace

// A manager that does not exist yet has no say, so ads count as enabled until one of the two
// objects.
bool GameManager::EnableAds() {
    if (RemoteConfigManager::HasInstance() && !RemoteConfigManager::shouldShowAds()) return false;
    if (HasInstance() && Instance()->data.user.purchasedNoAds) return false;
    return true;
}

bool GameManager::NetworkAvailable() {
    return engine::Reachability::internetReachability() != engine::NetworkReachability::NotReachable;
}

// The order matters: the record must be loaded before the reminder set-up reads its settings and
// before the interface and the OnGameInited listeners can look at it.
void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    LoadGameData();
    SetupPushNotification();
    if (GUIManager* gui = GUIManager::Instance()) gui->Init();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnGameInited.Dispatch();
    lastClaimOnlineGiftTime = engine::Time::time();
    // Works on the loaded settings, before Start announces the quality setting to its listeners.
    QualityDetector::TryDetectQualityLevel(data.setting, DeviceSpecs{});
    // Taking the larger level means a stricter filter that is already set is never loosened.
    engine::Debug::SetFilterLevel(std::max(engine::Debug::filterLevel(), logFilterOnStart));
}

void GameManager::OnEnable() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.AddListener(this, &GameManager::UpdateSetting);
}

void GameManager::Start() {
    GameServices::Init();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) {
        // Sends the loaded settings round once. This object's own UpdateSetting, added in
        // OnEnable, is among the listeners, so the saved haptics switch takes effect here.
        hub->OnUpdateSetting.Dispatch();
        hub->OnUpdateQualitySetting.Dispatch();
    }
    AdManager::Init();
    // The callback runs only after the scene has loaded, so it holds a handle it can test instead
    // of a bare pointer to this object.
    engine::Handle<GameManager> self(this);
    auto openPark = [self] {
        if (!self) return;
        MainScreen::Show(!self->data.user.hasCompleteMovementTut);
        if (AudioAssistant* audio = AudioAssistant::Instance()) audio->PlayRandomMusic();
    };
    if (LoadingManager* loading = LoadingManager::Instance())
        loading->LoadScene(SceneIndex::Gameplay, openPark, false);
    if (!EnableAds()) AdMeasurement::SetAdsRemovedByPurchase();
}

void GameManager::OnDestroy() {
    if (EventGlobalManager::HasInstance())
        EventGlobalManager::Instance()->OnUpdateSetting.RemoveListener(this, &GameManager::UpdateSetting);
}

void GameManager::LoadGameData() {
    if (std::optional<GameData> loaded = Database::LoadData()) {
        data = std::move(*loaded);
        engine::Debug::Log("save loaded");
    } else {
        data = GameData();
        engine::Debug::Log("new game");
        // Written before the session is counted, so the first record of a new game does not
        // include this session until the next save.
        SaveData();
    }
    // The wheel's daily allowance comes with the wheel's configuration; until the wheel is in the
    // park a new day keeps the spins the record holds.
    data.VerifyData(data.luckyWheelData.freeSpin);
    ++data.user.sessionPlayed;
    // Time spent closed is not play time.
    data.user.StartPlaySpan();
    engine::Debug::Log("session " + std::to_string(data.user.sessionPlayed) + " started");
}

// The reminder comes half an hour after the configured offline limit: 120 minutes give 120 * 60 +
// 1800 = 9000 seconds. Without a configuration the default limit is used, and a negative result
// becomes 0.
void GameManager::SetupPushNotification() {
    ConfigManager* cfg = ConfigManager::Instance();
    const int64_t minutes = cfg && cfg->gameCfg ? cfg->gameCfg->maxOfflineRemindMinute
                                                : GameConfig::DefaultMaxOfflineRemindMinute;
    // A designer's huge value must not wrap the delay round to the past.
    _secondToRemindComeback = static_cast<int>(std::clamp<int64_t>(minutes * 60 + 1800, 0, INT_MAX));
    // The reminder is scheduled here only if permission was already asked for; otherwise this
    // start makes the request.
    if (data.setting.requestedPn)
        SetupRemindOfflinePushNotification();
    else
        PushNotificationManager::StartRequest();
}

void GameManager::SetupRemindOfflinePushNotification() {
    PushNotificationManager::CancelNotification(PushNotificationType::RemindComeback);
    PushNotificationManager::ScheduleNotification(PushNotificationType::RemindComeback, RemindTitle, RemindText,
                                                  _secondToRemindComeback, -1);
    SaveData();
}

// A failed write is passed on only through the result; the success line in the log is left out.
bool GameManager::SaveData() {
    const bool saved = Database::SaveData(data);
    if (saved)
        engine::Debug::Log("save written (session " + std::to_string(data.user.sessionPlayed) + ", money " +
                           std::to_string(data.user.money) + ")");
    return saved;
}

// The logout time and play time are brought up to date before the write, so both are part of the
// saved record.
void GameManager::Logout() {
    data.user.lastTimeLogOut = engine::DateTime::Now();
    data.user.UpdateTotalPlayTime();
    SaveData();
}

void GameManager::UpdateSetting() {
    engine::Haptics::SetHapticsActive(data.setting.haptic);
}

// Coming back opens a new play span, so the time away is left out of the total that Logout banks.
void GameManager::OnApplicationPause(bool paused) {
    if (paused)
        Logout();
    else
        data.user.StartPlaySpan();
}

void GameManager::OnApplicationFocus(bool focused) {
    if (focused)
        data.user.StartPlaySpan();
    else
        Logout();
}

// Saves before the base class does its own quit handling.
void GameManager::OnApplicationQuit() {
    Logout();
    Singleton<GameManager>::OnApplicationQuit();
}

void GameManager::LogMoney(const std::string& change, const std::string& position) const {
    engine::Debug::Log("money " + change + (position.empty() ? "" : " (" + position + ")") + " -> " +
                       std::to_string(data.user.money));
}

// Takes one of two paths. If the claim effect accepts the amount, nothing is added, announced or
// reported here, because the effect does the adding. In every other case, including a HUD without
// a reward controller or effect, the money is added at once, so a missing effect never costs the
// player the reward.
void GameManager::AddMoney(int value, const std::string& position, bool hasFx) {
    if (value < 0) {
        engine::Debug::LogWarning("money: a negative amount (" + std::to_string(value) + ") to add for \"" +
                                  position + "\" was refused");
        return;
    }
    if (hasFx && PlayScreen::Instance()) {
        IRewardController* rewards = IRewardController::Current();
        if (IMoneyClaimFx* fx = rewards ? rewards->moneyClaimFx() : nullptr) {
            fx->ClaimMoney(value, position);
            return;
        }
    }
    data.user.money = SaturatingAdd(data.user.money, value);
    LogMoney("+" + std::to_string(value), position);
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnMoneyChange.Dispatch(true);
    AnalyticManager::LogEarnCurrency(Currency::Money, value, position);
}

void GameManager::AddMoneySimple(int value) {
    if (value < 0) {
        engine::Debug::LogWarning("money: a negative amount (" + std::to_string(value) + ") was refused");
        return;
    }
    data.user.money = SaturatingAdd(data.user.money, value);
    LogMoney("+" + std::to_string(value), "");
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnMoneyChange.Dispatch(true);
}

bool GameManager::SpendMoney(int value, const std::string& position) {
    // Without this check -20 would pass IsEnoughMoney for a player with no money, and the
    // subtraction would add 20.
    if (value < 0) {
        engine::Debug::LogWarning("money: a negative amount (" + std::to_string(value) + ") to spend for \"" +
                                  position + "\" was refused");
        return false;
    }
    EventGlobalManager* hub = EventGlobalManager::Instance();
    // The whole balance may be spent: with 50 money a price of 50 leaves 0, while 51 is refused
    // and the record stays untouched.
    if (!IsEnoughMoney(value)) {
        PopupNotification::Show("Not enough money!", 3.0f);
        if (hub) hub->OnMoneyChange.Dispatch(false);
        return false;
    }
    // Cannot overflow or go below zero, since 0 <= value <= money holds at this point.
    data.user.money -= value;
    LogMoney("-" + std::to_string(value), position);
    if (hub) hub->OnMoneyChange.Dispatch(true);
    AnalyticManager::LogSpendCurrency(Currency::Money, value, position);
    return true;
}
