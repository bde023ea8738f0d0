#pragma once

#include <string_view>

// The placement names sent with every ad request.
struct AdPlacement {
    static constexpr std::string_view BeastShift = "BeastShift";
    static constexpr std::string_view RechargePee = "RechargePee";
    // Joined by "_" with the item id.
    static constexpr std::string_view ReloadItem = "ReloadItem";
    static constexpr std::string_view UnlockPickableItem = "UnlockPickableItem";
};
