#pragma once

#include "engine/async/Relay.h"
#include "player/items/BasePickableItem.h"

// A plain carriable item whose focus the scene can follow (a hint arrow, a glow of its own).
class BasicPickableItem : public BasePickableItem {
public:
    // Raised with the new focus state after the outline is switched.
    engine::Relay<bool> onHighlighted;

    void Highlight(bool highlighted, engine::Outline*& outlineEffect) override;
};
