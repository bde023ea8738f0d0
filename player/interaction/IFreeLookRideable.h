#pragma once

// Something the player rides in third person with a free look (the skateboard): told when the ride
// starts and when the exit-ride control ends it.
class IFreeLookRideable {
public:
    virtual ~IFreeLookRideable() = default;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
};
