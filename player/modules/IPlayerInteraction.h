#pragma once

#include "engine/async/Relay.h"

// What the hands' animation and model need from the player's interaction module, which implements it:
// whether the hands are free, finishing a pick when its clip says so, and the drink and liquid events
// the hand clips raise.
class IPlayerInteraction {
public:
    virtual ~IPlayerInteraction() = default;

    // No item carried and no throw under way.
    virtual bool IsNotCarryingItem() const = 0;
    virtual void TryPickCurrentCarryingItem() = 0;
    virtual engine::Relay<>& OnCompleteDrink() = 0;
    virtual engine::Relay<>& OnReadyGetLiquid() = 0;
    virtual engine::Relay<>& OnDoneGetLiquid() = 0;
};
