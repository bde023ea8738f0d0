#pragma once

class InteractData;

// A held item with a secondary use.
class IShootable {
public:
    virtual ~IShootable() = default;
    virtual void Shoot(InteractData& data) = 0;
};
