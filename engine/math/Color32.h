/*
 * Packs a colour into four bytes, converts it to and from the float form, and blends two packed
 * colours channel by channel.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

// 8-bit RGBA; converting from Color clamps to 0..1 and rounds half to even.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // The default is fully transparent, whereas a default Color is opaque.
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;

    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
    }

private:
    static std::uint8_t ToByte(float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        // Relies on the default rounding mode: 0.5 gives 127.5, which becomes 128.
        return static_cast<std::uint8_t>(std::nearbyint(v * 255.0f));
    }
    static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
        // The cast truncates instead of rounding, so halfway from 0 to 255 gives 127. Lerp has
        // already limited t to 0..1, which keeps the result within a byte.
        return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - from) * t);
    }
};

}  // namespace engine
