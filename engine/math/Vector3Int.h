/*
 * Integer vectors for grid cells, with exact arithmetic and comparison. They widen to Vector3
 * implicitly, while the way back has to name its rounding through FloorToInt or RoundToInt.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// Integer grid coordinate.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }

    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    // Summed in int, so the total must not pass 2147483647; a lone component can reach 46340.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    constexpr Vector3Int operator+(const Vector3Int& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(const Vector3Int& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3Int&) const = default;

    static Vector3Int FloorToInt(const Vector3& v) {
        // A bare cast would cut towards zero and put -0.5 in cell 0; floor puts it in -1. The
        // result must fit an int.
        return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                static_cast<int>(std::floor(v.z))};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        // In the default rounding mode halves go to the even neighbour: 0.5 gives 0, while 1.5 and
        // 2.5 both give 2.
        return {static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y)),
                static_cast<int>(std::nearbyint(v.z))};
    }
};

}  // namespace engine
