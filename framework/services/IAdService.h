#pragma once

#include <functional>
#include <string>

// The ad stack behind AdManager; the ads subsystem implements it.
class IAdService {
public:
    using Callback = std::function<void()>;

    virtual ~IAdService() = default;
    virtual void Init() = 0;
    // The first app-open ad of the launch has been shown, or the stack has given up on it.
    virtual bool showedFirstOpenAd() const = 0;
    // A rewarded ad for the placement; onGetReward runs only when the reward is earned. False when no
    // ad could be shown (the player has been told why).
    virtual bool ShowRewardedAds(const std::string& placement, Callback onGetReward, const std::string& rewardId,
                                 Callback onStart, Callback onFinish) = 0;
};
