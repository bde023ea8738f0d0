#pragma once

// Marks a held item that aims: the crosshair takes its aiming form while it is carried.
class ITargetingObject {
public:
    virtual ~ITargetingObject() = default;
};
