#pragma once

#include <optional>
#include <string>

// What a gift gives. The numbers are stored in the gift assets, so they never change.
enum class GiftRewardType {
    None = 0,
    Money = 1,
    Star = 2,
    Skin = 3,
    Toy = 4,
    QuorbItem = 5,
    Dish = 6,
    Seed = 7,
    Buff = 8,
};

// The member's name ("Toy"); empty for a number that is no kind.
std::string GiftRewardTypeName(GiftRewardType type);
// The kind a stored number stands for; none for a number no build knows.
std::optional<GiftRewardType> GiftRewardTypeFromInt(int value);
// Money and the empty reward are granted without spawning anything; every other kind is an item.
bool IsItemReward(GiftRewardType type);
