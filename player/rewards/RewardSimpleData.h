#pragma once

#include <string>
#include <utility>

// A gift named by its id instead of by reference, with its amount.
class RewardSimpleData {
public:
    std::string giftId;
    int amount = 1;

    RewardSimpleData() = default;
    RewardSimpleData(std::string giftId, int amount) : giftId(std::move(giftId)), amount(amount) {}
};
