#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "player/items/config/PickableItemConfig.h"

// The definition of a tool; it keys the tool slots.
class ToolQuorbItemConfig : public PickableItemConfig {
public:
    engine::Handle<engine::GameObject> toolPrefab;  // the tool's template
};
