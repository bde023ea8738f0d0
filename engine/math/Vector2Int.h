/*
 * Holds exact integer coordinates and bridges to Vector2: widening is implicit, while the way back
 * must name its rounding.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

// Integer grid coordinate.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }

    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    // Computed in int, so the sum must fit; components up to 32767 in size do.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int s) const { return {x * s, y * s}; }
    // Exact, unlike Vector2's approximate equality.
    constexpr bool operator==(const Vector2Int&) const = default;

    static Vector2Int FloorToInt(Vector2 v) {
        // Floor before the cast, which alone truncates towards zero: -0.5 belongs to cell -1, not
        // 0.
        return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y))};
    }
    static Vector2Int RoundToInt(Vector2 v) {
        // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
        return {static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y))};
    }
};

}  // namespace engine
