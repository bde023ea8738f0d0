#pragma once

#include <string>

#include "engine/core/ScriptableObject.h"

// The configuration asset of a turn-limited activity. Its turns and recharge clock live in the
// saved inventory under `id`.
class MinigameConfig : public engine::ScriptableObject {
public:
    std::string id;
    bool isLimitedPlay = false;
    int defaultTurn = 5;
    // Seconds per recharged turn; 0 means the turns never come back by themselves.
    int rechargeSecond = 300;
};
