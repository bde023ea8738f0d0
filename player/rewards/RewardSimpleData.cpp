/*
 * Registers giftId and amount by name; the id stays plain text here.
 */
#include "player/rewards/RewardSimpleData.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<RewardSimpleData> registration("RewardSimpleData", [](auto& t) {
    t.Field("giftId", &RewardSimpleData::giftId).Field("amount", &RewardSimpleData::amount);
});
}  // namespace
