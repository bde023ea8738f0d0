/*
 * Adds carrying to IInteractable; the item carries out its own pick, throw and drop, while
 * InteractData just remembers which one is held. Inheritance is virtual so that an item which is
 * also IRemovable has one shared IInteractable base.
 */
#pragma once

#include <string>

#include "engine/async/Relay.h"
#include "player/interaction/CarryType.h"
#include "player/interaction/IInteractable.h"

namespace engine {
class Transform;
}

// An interactable the player can carry, throw and drop.
class IPickable : public virtual IInteractable {
public:
    // InteractData passes this to the hands when the item is taken without the instant flag.
    virtual CarryType GetCarryType() const = 0;
    virtual std::string ItemId() const = 0;
    virtual bool IsInHand() const = 0;
    virtual void SetInHand(bool inHand) = 0;
    virtual bool IsCanThrow() const = 0;
    virtual bool IsCanTriggerThrow() const = 0;
    virtual bool IsCanTriggerDrop() const = 0;
    virtual void Pick(engine::Transform* parent) = 0;
    virtual void UnpickAndUpdatePhysic() = 0;
    virtual void Throw(engine::Transform* forward) = 0;
    virtual void Drop() = 0;
    virtual engine::Relay<>& PickedEvent() = 0;
    virtual engine::Relay<>& UnpickedEvent() = 0;
};
