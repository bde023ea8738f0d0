/*
 * Answers ad requests without showing real ads, following a mode fixed at construction. Disabled
 * refuses a rewarded request with a popup and runs none of the callbacks; Instant runs them before
 * returning true.
 */
#include "framework/services/StandInAds.h"

#include "engine/core/Debug.h"
#include "engine/sdk/PlatformSettings.h"
#include "framework/flow/GameManager.h"
#include "framework/ui/PopupNoInternet.h"
#include "framework/ui/PopupNotification.h"

StandInAds::StandInAds() {
    engine::Engine& engine = engine::Engine::Current();
    const std::string text = engine::PlatformSettings::Text(engine, "ads");
    if (text == "disabled")
        _mode = Mode::Disabled;
    else if (!text.empty() && text != "instant")
        engine::Debug::LogError(engine::PlatformSettings::Path(engine) +
                                ": \"ads\" is instant or disabled, not \"" + text + "\"; ads show at once");
}

void StandInAds::Init() {
    // Set in both modes: an ad given up counts as shown, so code waiting on showedFirstOpenAd can
    // go on.
    _showedFirstOpenAd = true;
    engine::Debug::Log(_mode == Mode::Instant ? "ads: started, app-open ad shown"
                                              : "ads: started without ads, app-open ad given up");
}

bool StandInAds::ShowRewardedAds(const std::string& placement, Callback onGetReward, const std::string& rewardId,
                                 Callback onStart, Callback onFinish) {
    if (_mode == Mode::Disabled) {
        if (!GameManager::NetworkAvailable())
            PopupNoInternet::Show();
        else
            PopupNotification::Show("No reward video available! Try again later.", 3.0f);
        return false;
    }
    engine::Debug::Log("ads: rewarded ad " + placement + (rewardId.empty() ? "" : " (" + rewardId + ")") +
                       " watched");
    // The callbacks run before this call returns, in the order start, reward, finish; an empty one
    // is skipped.
    if (onStart) onStart();
    if (onGetReward) onGetReward();
    if (onFinish) onFinish();
    return true;
}
