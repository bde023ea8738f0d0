/*
 * Passes each static ad call on to the service held in one slot. The slot is asked anew on each
 * call, so nothing here holds on to a service across an Install.
 */
#include "framework/services/AdManager.h"

#include "framework/services/ServiceSlot.h"
#include "framework/services/StandInAds.h"

namespace {
using Slot = ServiceSlot<IAdService, StandInAds>;
}

void AdManager::Init() {
    Service().Init();
}
bool AdManager::showedFirstOpenAd() {
    return Service().showedFirstOpenAd();
}
bool AdManager::ShowRewardedAds(const std::string& placement, IAdService::Callback onGetReward,
                                const std::string& rewardId, IAdService::Callback onStart,
                                IAdService::Callback onFinish) {
    // The callbacks arrived by value and are not used again here, so they can be moved on.
    return Service().ShowRewardedAds(placement, std::move(onGetReward), rewardId, std::move(onStart),
                                     std::move(onFinish));
}

IAdService& AdManager::Service() {
    return Slot::Get();
}
void AdManager::Install(std::unique_ptr<IAdService> service) {
    Slot::Install(std::move(service));
}
