#pragma once

// Something the player can hold up and look at closely.
class IInspectable {
public:
    virtual ~IInspectable() = default;
    virtual bool IsInspecting() const = 0;
    virtual void StartInspect() = 0;
    virtual void StopInspect() = 0;
};
