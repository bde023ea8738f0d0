/*
 * Registers spawnRate and names RewardData as base, whose own registration covers gift and amount.
 */
#include "player/rewards/WeightedRewardData.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<WeightedRewardData> registration("WeightedRewardData", [](auto& t) {
    t.template Base<RewardData>();
    t.Field("spawnRate", &WeightedRewardData::spawnRate);
});
}  // namespace
