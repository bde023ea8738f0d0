#pragma once

#include <cstdint>

#include "engine/math/Xorshift128.h"

namespace engine {

// A generator object with its own seed, for code that keeps one apart from the engine source. Made
// without a seed it draws one from the engine Random, so it still repeats for the run's seed.
class SeededRandom {
public:
    SeededRandom();
    explicit SeededRandom(int seed) : _generator(static_cast<std::uint32_t>(seed)) {}

    // [0, 2147483647).
    int Next();
    // [0, maxExclusive); 0 when maxExclusive ≤ 0.
    int Next(int maxExclusive);
    // [minInclusive, maxExclusive); minInclusive when the range is empty or reversed.
    int Next(int minInclusive, int maxExclusive);
    // [0, 1) with 53 random bits.
    double NextDouble();

private:
    Xorshift128 _generator;
};

}  // namespace engine
