#pragma once

// What the hands need from the player's punch module, which implements it.
class IPlayerPunch {
public:
    virtual ~IPlayerPunch() = default;

    virtual bool IsPunching() const = 0;
};
