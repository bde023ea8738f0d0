#pragma once

#include <string>
#include <vector>

#include "player/rewards/RewardData.h"

class BasePickableItem;

// Several rewards given together, with the icon and background their button shows.
class RewardBundleData {
public:
    std::vector<RewardData> rewards;
    std::string iconGift;        // sprite name; empty for none
    std::string backgroundGift;  // sprite name

    bool IsEmpty() const { return rewards.empty(); }
    // Claims every reward in order and returns the items they spawned.
    std::vector<BasePickableItem*> ClaimAll(const std::string& rewardPosition, bool canSpawn,
                                            const std::string& noRewardNotiLs) const;
    // The bundle's own icon, else the first reward's; empty when there is neither.
    std::string GetIcon() const;
    const std::string& GetBackGround() const { return backgroundGift; }
};
