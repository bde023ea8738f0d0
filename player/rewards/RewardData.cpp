/*
 * Registers a reward's gift and amount by name and takes its icon from the gift, when there is
 * one.
 */
#include "player/rewards/RewardData.h"

#include "engine/core/TypeRegistration.h"
#include "player/rewards/GiftConfig.h"

namespace {
const engine::TypeRegistration<RewardData> registration("RewardData", [](auto& t) {
    t.Field("gift", &RewardData::gift).Field("amount", &RewardData::amount);
});
}  // namespace

std::string RewardData::GetIcon() const {
    return gift ? gift->GetIcon() : std::string();
}
