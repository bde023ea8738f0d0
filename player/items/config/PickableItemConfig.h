#pragma once

#include <string>

#include "engine/async/Relay.h"
#include "player/items/config/InteractableItemConfig.h"

// The definition of a carriable item.
class PickableItemConfig : public InteractableItemConfig {
public:
    engine::Relay<> onItemPicked;
    engine::Relay<> onItemUnpicked;
    bool hasCustomUseIcon = false;  // an editor flag only
    // The use button's icon while such an item is held; empty keeps the button's own icon.
    std::string customUseIcon;

    // The icon the use button shows for this item, given the button's default.
    const std::string& UseIcon(const std::string& defaultIcon) const {
        return customUseIcon.empty() ? defaultIcon : customUseIcon;
    }
};
