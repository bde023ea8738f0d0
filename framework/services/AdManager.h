#pragma once

#include <memory>
#include <string>

#include "framework/services/IAdService.h"

// The ad facade the game asks for ads through.
class AdManager {
public:
    static void Init();
    static bool showedFirstOpenAd();
    static bool ShowRewardedAds(const std::string& placement, IAdService::Callback onGetReward,
                                const std::string& rewardId = {}, IAdService::Callback onStart = {},
                                IAdService::Callback onFinish = {});

    // The ad stack of this run: a StandInAds until another is installed.
    static IAdService& Service();
    static void Install(std::unique_ptr<IAdService> service);
};
