/*
 * Converts gift kinds to and from names and numbers, and registers the names with the engine. The
 * name loop and the range check both run from None to Buff, so they need consecutive values with
 * Buff last.
 */
#include "player/rewards/GiftRewardType.h"

#include <utility>
#include <vector>

#include "engine/core/TypeRegistration.h"

namespace {
std::vector<std::pair<std::string, int>> MemberNames() {
    std::vector<std::pair<std::string, int>> names;
    // A kind added after Buff needs this bound moved, or its name would not be registered.
    for (int value = static_cast<int>(GiftRewardType::None); value <= static_cast<int>(GiftRewardType::Buff);
         ++value)
        names.emplace_back(GiftRewardTypeName(static_cast<GiftRewardType>(value)), value);
    return names;
}

const engine::EnumRegistration<GiftRewardType> names(MemberNames());
}  // namespace

std::string GiftRewardTypeName(GiftRewardType type) {
    switch (type) {
        case GiftRewardType::None:
            return "None";
        case GiftRewardType::Money:
            return "Money";
        case GiftRewardType::Star:
            return "Star";
        case GiftRewardType::Skin:
            return "Skin";
        case GiftRewardType::Toy:
            return "Toy";
        case GiftRewardType::QuorbItem:
            return "QuorbItem";
        case GiftRewardType::Dish:
            return "Dish";
        case GiftRewardType::Seed:
            return "Seed";
        case GiftRewardType::Buff:
            return "Buff";
    }
    // Reached only by a number cast to the enum without being a member.
    return "";
}

// Both ends count: 0 gives None and 8 gives Buff, while -1 and 9 give nothing.
std::optional<GiftRewardType> GiftRewardTypeFromInt(int value) {
    if (value < static_cast<int>(GiftRewardType::None) || value > static_cast<int>(GiftRewardType::Buff))
        return std::nullopt;
    return static_cast<GiftRewardType>(value);
}

// Works by exclusion, so a newly added kind counts as an item unless it is named here.
bool IsItemReward(GiftRewardType type) {
    return type != GiftRewardType::None && type != GiftRewardType::Money;
}
