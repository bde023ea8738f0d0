/*
 * Grants a bundle by passing each reward to its gift's Claim and collecting the items that come
 * back.
 */
#include "player/rewards/RewardBundleData.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistration.h"
#include "player/rewards/GiftConfig.h"

namespace {
const engine::TypeRegistration<RewardBundleData> registration("RewardBundleData", [](auto& t) {
    t.Field("rewards", &RewardBundleData::rewards)
        .Field("iconGift", &RewardBundleData::iconGift)
        .Field("backgroundGift", &RewardBundleData::backgroundGift);
});
}  // namespace

std::vector<BasePickableItem*> RewardBundleData::ClaimAll(const std::string& rewardPosition, bool canSpawn,
                                                          const std::string& noRewardNotiLs) const {
    std::vector<BasePickableItem*> items;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardData& reward = rewards[i];
        // An entry without a gift is skipped with a warning, so the rewards after it are still
        // granted.
        if (!reward.gift) {
            engine::Debug::LogWarning("reward bundle (" + rewardPosition + "): rewards[" + std::to_string(i) +
                                      "] has no gift; skipped");
            continue;
        }
        // Money, empty and refused gifts return null and add nothing, so the result can be shorter
        // than rewards and its indexes need not match.
        if (BasePickableItem* item =
                reward.gift->Claim(reward.amount, rewardPosition, canSpawn, noRewardNotiLs))
            items.push_back(item);
    }
    return items;
}

std::string RewardBundleData::GetIcon() const {
    // Only the first reward is asked: if it has no icon, the result is empty even when a later one
    // has.
    if (!iconGift.empty()) return iconGift;
    return rewards.empty() ? std::string() : rewards.front().GetIcon();
}
