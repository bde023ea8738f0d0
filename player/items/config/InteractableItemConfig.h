#pragma once

#include <string>

#include "engine/core/ScriptableObject.h"

// A designer's item definition; its id is the item's identity in reports, saves, quests and reactions.
class InteractableItemConfig : public engine::ScriptableObject {
public:
    std::string itemId;
    std::string icon;  // sprite name

    const std::string& ItemId() const { return itemId; }
    const std::string& Icon() const { return icon; }
};
