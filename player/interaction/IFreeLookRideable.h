#pragma once

// A ride the player steps onto while keeping the free look (the skateboard).
class IFreeLookRideable {
public:
    virtual ~IFreeLookRideable() = default;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
};
