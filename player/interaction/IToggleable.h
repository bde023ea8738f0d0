#pragma once

// Something switched on and off while held (the fire extinguisher, the water sprayers).
class IToggleable {
public:
    virtual ~IToggleable() = default;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void Toggle() = 0;
};
