#pragma once

#include <cstdint>

namespace engine {

// The engine's generator core: Marsaglia's xorshift128 on 32-bit words, so a seed gives the same sequence
// on every platform. Seeding spreads the seed over the four words with the usual 1812433253 step, which
// never leaves them all zero.
class Xorshift128 {
public:
    struct State {
        std::uint32_t s0 = 0;
        std::uint32_t s1 = 0;
        std::uint32_t s2 = 0;
        std::uint32_t s3 = 0;
        constexpr bool operator==(const State&) const = default;
    };

    explicit Xorshift128(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        _state.s0 = seed;
        _state.s1 = _state.s0 * 1812433253u + 1u;
        _state.s2 = _state.s1 * 1812433253u + 1u;
        _state.s3 = _state.s2 * 1812433253u + 1u;
    }

    std::uint32_t Next() {
        std::uint32_t t = _state.s0 ^ (_state.s0 << 11);
        _state.s0 = _state.s1;
        _state.s1 = _state.s2;
        _state.s2 = _state.s3;
        _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
        return _state.s3;
    }

    // Uniform in [0, span) by the high half of a 64-bit product.
    std::uint32_t NextBelow(std::uint32_t span) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * span) >> 32);
    }

    const State& state() const { return _state; }
    // An all-zero state would stick at zero forever; it is refused.
    bool SetState(const State& state) {
        if (state == State{}) return false;
        _state = state;
        return true;
    }

private:
    State _state;
};

}  // namespace engine
