#pragma once

#include <string>

// The HUD effect that flies money to the counter: it adds the amount coin by coin as the coins land
// (through GameManager::AddMoneySimple) and reports the whole earn once with the label.
class IMoneyClaimFx {
public:
    virtual ~IMoneyClaimFx() = default;
    virtual void ClaimMoney(int value, const std::string& position) = 0;
};
