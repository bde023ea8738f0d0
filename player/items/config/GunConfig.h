#pragma once

#include <string>

#include "player/items/config/ToolQuorbItemConfig.h"

// A gun's definition; the magazine values are designer data.
class GunConfig : public ToolQuorbItemConfig {
public:
    std::string iconBullet;
    float timeRefresh = 0.0f;  // seconds
    int magazineSize = 0;
};
