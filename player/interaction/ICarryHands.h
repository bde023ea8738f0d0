#pragma once

#include "player/interaction/CarryType.h"

namespace engine {
class Transform;
}

// What the shared interaction state asks of the avatar's hands: the carry containers the interaction
// module maps and the pick, release and carry-IK work of the animation module.
class ICarryHands {
public:
    virtual ~ICarryHands() = default;
    virtual engine::Transform* GetCarryItemContainer(CarryType carryType) const = 0;
    virtual void PickItem(CarryType carryType) = 0;
    virtual void ReleaseItem() = 0;
    virtual void DisableAllCarryIK() = 0;
};
