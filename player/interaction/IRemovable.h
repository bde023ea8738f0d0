#pragma once

#include "engine/async/Relay.h"
#include "player/interaction/IInteractable.h"

// An item the trash bin can take away.
class IRemovable : public virtual IInteractable {
public:
    virtual bool CanRemove() const = 0;
    virtual void StartRemoved() = 0;
    virtual void GetRemoved() = 0;
    virtual engine::Relay<>& OnStartRemoved() = 0;
};
