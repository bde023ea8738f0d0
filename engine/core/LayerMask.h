#pragma once

#include <string>
#include <vector>

namespace engine {

// A set of layers as bits; layer numbers are 0..31.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const { return (value & (1 << (layer & 31))) != 0; }

    // -1 for an unknown name.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static int GetMask(const std::vector<std::string>& names);
    // The project's layer names; the engine's built-in names are there from the start.
    static void SetLayerName(int layer, const std::string& name);
    // Back to the engine's built-in names only.
    static void ResetLayerNames();
};

}  // namespace engine
