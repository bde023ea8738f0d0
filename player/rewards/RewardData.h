#pragma once

#include <string>

class GiftConfig;

// A gift with its amount, as the reward features list them.
class RewardData {
public:
    GiftConfig* gift = nullptr;
    int amount = 1;

    RewardData() = default;
    RewardData(GiftConfig* gift, int amount) : gift(gift), amount(amount) {}

    // The gift's icon; empty without a gift or an item.
    std::string GetIcon() const;
};
