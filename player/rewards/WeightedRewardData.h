#pragma once

#include "framework/random/IWeighted.h"
#include "player/rewards/RewardData.h"

// A reward of a weighted prize list; its spawn rate is its weight in the draw.
class WeightedRewardData : public RewardData, public IWeighted {
public:
    float spawnRate = 1.0f;

    WeightedRewardData() = default;
    WeightedRewardData(GiftConfig* gift, int amount, float spawnRate)
        : RewardData(gift, amount), spawnRate(spawnRate) {}

    float Weight() const override { return spawnRate; }
};
