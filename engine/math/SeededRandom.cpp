/*
 * Gives each object its own Xorshift128 stream, whose draws leave the engine source alone. Only
 * construction without a seed touches Random, advancing it by one draw.
 */
#include "engine/math/SeededRandom.h"

#include <limits>

#include "engine/math/Random.h"

namespace engine {

SeededRandom::SeededRandom() : _generator(Random::NextUInt()) {}

int SeededRandom::Next() {
    return static_cast<int>(_generator.NextBelow(std::numeric_limits<int>::max()));
}

int SeededRandom::Next(int maxExclusive) {
    if (maxExclusive <= 0) return 0;
    return static_cast<int>(_generator.NextBelow(static_cast<std::uint32_t>(maxExclusive)));
}

int SeededRandom::Next(int minInclusive, int maxExclusive) {
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    // An empty or reversed range returns before drawing, so the stream does not advance.
    if (span <= 0) return minInclusive;
    return static_cast<int>(
        minInclusive + static_cast<std::int64_t>(_generator.NextBelow(static_cast<std::uint32_t>(span))));
}

double SeededRandom::NextDouble() {
    // Two draws form one 53-bit integer, high part first, scaled by 2^-53. Separate statements fix
    // the draw order.
    const std::uint64_t high = _generator.Next() >> 5;  // 27 bits
    const std::uint64_t low = _generator.Next() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

}  // namespace engine
